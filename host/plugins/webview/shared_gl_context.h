#pragma once

namespace host::plugins {

// Gives the application the GL context that QtWebEngine shares with the windows, the one Qt would
// have created at start with Qt::AA_ShareOpenGLContexts. Called just before the web-view module
// is first loaded, so that only a session that shows a web page pays for the GL stack. Does
// nothing when the context exists; false when no GL context can be made here.
bool ensureSharedGlContext();

}  // namespace host::plugins
