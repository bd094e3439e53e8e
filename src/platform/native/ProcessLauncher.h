#pragma once

#include <string>
#include <vector>

namespace engine::native {

/// Starts a helper program (argv[0], looked up on PATH) with exactly these arguments, without a
/// shell, and does not wait for it; the child is reaped in the background. A program that is not
/// installed is logged once per program name. Returns whether the program started.
bool LaunchDetached(const std::vector<std::string>& argv);

}  // namespace engine::native
