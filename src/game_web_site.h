// The maker's web site, shown by the title screen and opened from the main
// menu.
#pragma once

inline constexpr char k_web_site_address[] = "https://brinmoor.example/quorvane";
