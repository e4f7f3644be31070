#pragma once
// What other modules may use of the featured pages: their route names.
//   "featuredvideo"  {"featuredVideo": featured_list_model::Videos, "featuredVideoList": QList<Videos>}
//   "featurednotes"  {"featuredNotes": featured_list_model::Pdfs}
//   "featuredTestExams" {"featuredTestData": featured_list_model::TestsPaper, "userexamId": text, "queNo": number}
#include <QList>
#include <QMetaType>

#include "app/models/featured_list_model.h"

Q_DECLARE_METATYPE(featured_list_model::Videos)
Q_DECLARE_METATYPE(featured_list_model::Pdfs)
Q_DECLARE_METATYPE(featured_list_model::TestsPaper)
