#pragma once
// Keeps the OpenGL driver libraries (Mesa's DRI driver and LLVM) loaded until the process ends,
// so LeakSanitizer can name the driver's own leaks (and suppress them) at exit. The windowed face
// already does this in sanitizer builds; this is for tests that want to be sure.
namespace fw::testing {

// Call after a GL context has been created; harmless when there is none, and when repeated.
void KeepGlDriversLoaded();

}  // namespace fw::testing
