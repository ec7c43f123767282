#pragma once

class FieldUndo;
class StudioWindow;

// The keys of desktop video editors, in the menus that show them: Edit (Ctrl+Z, Ctrl+Shift+Z; I
// and O mark the range's start and end; Ctrl+G goes to the jump field) and Play (L forward, J
// back, K stops, Space plays and stops), after the window's own menus.
void add_editor_menus(StudioWindow *window, FieldUndo *undo);
