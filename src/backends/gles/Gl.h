#pragma once

// The only GL header of the shared drawing code: OpenGL ES 3.0, which is also what WebGL2
// offers. A call outside that subset does not compile here, so the browser build can take this
// code as it is; on the desktop the system GL library exports every one of these functions.
#include <GLES3/gl3.h>
