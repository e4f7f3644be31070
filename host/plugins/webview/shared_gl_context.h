#pragma once

namespace host::plugins {

// Gives the application the GL context that QtWebEngine shares with the windows, the one Qt would
// have created at start with Qt::AA_ShareOpenGLContexts. Called just before the web-view module
// is first loaded, so that only a session that shows a web page pays for the GL stack, and made
// for real only when web scenes draw with OpenGL (QtWebEngine reads the context's format whatever
// it draws with). Does nothing when the context exists; false when no GL context can be made here.
bool ensureSharedGlContext();

// A web view draws its page through a Qt Quick scene inside the window. With the scene on the
// GPU, the first page shown makes Qt destroy and re-create the whole top-level window for an
// OpenGL surface; the window then lost its picture (black but for a control or two, or the
// meeting's page blank after its Leave question) wherever the new surface and the web engine's
// context did not agree, and a window without OpenGL could not take the page at all. Drawn in
// software, the scene paints into the window's own surface: the window stays the one it was.
// A backend chosen from outside (the environment) is kept. Called before QtWebEngine loads.
void drawWebScenesInSoftware();

// Whether web scenes draw with OpenGL and so need a real shared context: unless they draw in
// software. In software QtWebEngine runs without GL, and a context made anyway would load the GL
// driver (a software rasteriser and its compiler, tens of megabytes resident) for nothing.
bool webScenesUseGl();

// Before the application is made: where nothing asked for scenes drawn with OpenGL, the window
// system's GL integration is left out, so that QtWebEngine's look for a GL configuration does not
// load the GL driver (a software rasteriser and the compiler it links, some 60 MB resident) into a
// program that draws everything in software. A GL integration chosen from outside is kept.
void leaveGlOutUnlessAsked();

}  // namespace host::plugins
