#pragma once

// The run pages beside this folder still reach the shared widgets under this name.
#include "content/pages/Widgets.h"

namespace content {
namespace popup_widgets = widgets;
}  // namespace content
