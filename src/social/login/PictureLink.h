#pragma once

#include <string>
#include <string_view>

/// The picture address in a graph picture answer: the text under "url" inside "data"; the
/// empty text when the answer is not JSON or lacks either.
std::string PictureLink(std::string_view rawResult);
