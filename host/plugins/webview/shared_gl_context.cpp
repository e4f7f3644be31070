#include "host/plugins/webview/shared_gl_context.h"

#include <QCoreApplication>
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
    if (!context->create()) {
        qWarning().noquote() << "[webview] no shared GL context: web pages are drawn without one";
        delete context;
        return false;
    }
    qt_gl_set_global_share_context(context);
    return true;
}

}  // namespace host::plugins
