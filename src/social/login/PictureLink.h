#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The picture address in a graph picture answer: the text under "url" inside "data"; the
/// empty text when the answer is not JSON or lacks either.
std::string PictureLink(std::string_view rawResult);

/// Asks the graph for the picture of node ("me" or a user id) at the game's picture size and
/// downloads it to file; onSaved runs once the file is there. A failed query is logged,
/// named by what; a failed download ends quietly.
void DownloadGraphPicture(const std::string& node, const std::string& file, const std::string& what,
                          std::function<void()> onSaved);
