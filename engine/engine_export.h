/*
 * Exports the engine's symbols when ENGINE_LIBRARY is defined, otherwise imports them.
 */
#pragma once
#include <QtCore/qglobal.h>

#if defined(ENGINE_LIBRARY)
#define ENGINE_EXPORT Q_DECL_EXPORT
#else
#define ENGINE_EXPORT Q_DECL_IMPORT
#endif
