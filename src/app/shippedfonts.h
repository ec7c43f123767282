#pragma once

namespace velastra {

// Where the programs' folder has a fonts/ folder (the Windows package), loads its fonts and uses
// them as Debian does: DejaVu Sans as the default face, Liberation Sans (Arial's metrics) where
// Arial is missing, WenQuanYi Micro Hei for the Chinese texts, so that the picture is Debian's
// whatever fonts the system has. Call once, after the application exists.
void use_shipped_fonts();

} // namespace velastra
