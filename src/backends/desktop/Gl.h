#pragma once

// OpenGL 3.3 core entry points. The system GL library exports every core function, so the
// prototypes are linked directly; nothing beyond what OpenGL ES 3.0 also has is used.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
