#pragma once
#include <QtGlobal>

// Marks a class of the layers (models, services, API client, kit, shell) that the feature module
// libraries use from the app library. On Windows a DLL exports only what is marked, and Qt's
// `staticMetaObject` is data, which a link-time "export everything" switch does not export (nor
// import: data needs dllimport where it is used), so every QObject or gadget class of the layers
// carries the mark. The layer targets compile with PELSKORA_APP_LIBRARY (export); a program that
// links the layers' archives into itself (the tests) defines PELSKORA_APP_STATIC; everything else
// imports. Elsewhere the mark gives default visibility, which is what the loaded libraries bind to.
#if defined(Q_OS_WIN) && !defined(PELSKORA_APP_STATIC)
#if defined(PELSKORA_APP_LIBRARY)
#define APP_EXPORT Q_DECL_EXPORT
#else
#define APP_EXPORT Q_DECL_IMPORT
#endif
#else
#define APP_EXPORT Q_DECL_EXPORT
#endif
