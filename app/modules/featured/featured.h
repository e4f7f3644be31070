#pragma once
// What other modules may use of the featured pages: their route names.
//   "featuredvideo"  {"featuredVideo": featured_list_model::Videos, "featuredVideoList": QList<Videos>}
//   "featurednotes"  {"featuredNotes": featured_list_model::Pdfs}
#include <QList>
#include <QMetaType>

#include "app/models/featured_list_model.h"

Q_DECLARE_METATYPE(featured_list_model::Videos)
Q_DECLARE_METATYPE(featured_list_model::Pdfs)
