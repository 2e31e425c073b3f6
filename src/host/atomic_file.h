#pragma once

#include <string>
#include <string_view>

namespace velmora::host {

// Writes `content` as the file `name` inside the existing folder `folder` so that whoever watches
// the folder only ever sees the whole file under that name: the bytes go to a temporary file in
// the same folder whose name starts with a point, reach the disk, and the temporary is then
// renamed over `name`. A file already there is replaced in one step. Answers the empty text on
// success, else the error: the temporary is removed on every failure, and a failure after the
// rename (the folder could not be synced) leaves the new file under `name`.
std::string writeFileAtomically(const std::string& folder, const std::string& name,
                                std::string_view content);

// `name` inside `folder`, with exactly one separator between them.
std::string pathInFolder(const std::string& folder, const std::string& name);

}  // namespace velmora::host
