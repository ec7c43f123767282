#pragma once

namespace velastra {

// Where the programs' folder has a fonts/ folder (the Windows package), loads its fonts and lets
// them stand in for Arial and for the Chinese texts where the system has neither: Liberation Sans
// has Arial's metrics, WenQuanYi Micro Hei the Chinese characters, as on Debian. Call once, after
// the application exists.
void use_shipped_fonts();

} // namespace velastra
