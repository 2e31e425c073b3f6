#pragma once

#include <string>

namespace velmora::ui {

// The window's title for a terminal on database `conexiune`: "Velmora" on its own SQLite file,
// "Velmora — velmora@10.0.0.5:5432" on a shared server, so staff see which restaurant's database
// a terminal serves. Never the password.
std::string titluFereastra(const std::string& conexiune);

}  // namespace velmora::ui
