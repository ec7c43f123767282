#pragma once

class QMainWindow;
class QString;

// The Help menu: the keys and the steps of a line-up (F1), and About with the version and the
// licence. Both open beside the window without blocking it.
void add_help_menu(QMainWindow *window);

// The text the help shows, in the studio's language (HTML).
QString studio_help_text();
// About's text: the version, the licence and what it links.
QString studio_about_text();
