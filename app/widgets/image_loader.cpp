#include "app/widgets/image_loader.h"

#include "app/core/app_scope.h"
#include "app/widgets/kit_scope.h"

ImageLoader* ImageLoader::of(const QWidget* context) {
    AppScope* scope = kit_scope::of(context);
    return scope ? scope->get<ImageLoader>() : nullptr;
}
