#include "host/plugins/webview/shared_gl_context.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDebug>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt's own setter of the context QOpenGLContext::globalShareContext() returns (exported by QtGui,
// declared in its private headers): what QGuiApplication calls at start when
// Qt::AA_ShareOpenGLContexts is set.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace host::plugins {

bool ensureSharedGlContext() {
    if (QOpenGLContext::globalShareContext()) return true;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Scenes drawn in software never draw through it: QtWebEngine only reads its format, and a
    // context made for real would load the GL driver for nothing. The offscreen platform has no
    // window surface for a page either way, and keeps the answer a failed context gives.
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    if ((webScenesUseGl() || offscreen) && !context->create()) {
        qWarning().noquote() << "[webview] no shared GL context: web pages are drawn without one";
        delete context;
        return false;
    }
    qt_gl_set_global_share_context(context);
    return true;
}

void drawWebScenesInSoftware() {
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
}

bool webScenesUseGl() { return qgetenv("QT_QUICK_BACKEND") != "software"; }

void leaveGlOutUnlessAsked() {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) return;
    qputenv("QT_XCB_GL_INTEGRATION", "none");
}

}  // namespace host::plugins
