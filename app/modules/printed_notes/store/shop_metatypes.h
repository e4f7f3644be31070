#pragma once
// The book records that travel as route arguments ("hardcopydetails", "viewhardcopynotedetails").
#include <QMetaType>

#include "app/models/book_model.h"
#include "app/models/get_all_book_model.h"

Q_DECLARE_METATYPE(BookModel)
Q_DECLARE_METATYPE(GetAllBookModel)
