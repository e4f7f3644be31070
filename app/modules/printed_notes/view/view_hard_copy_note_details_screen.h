#pragma once
// One book of the older book list: name, type, volumes and price, and its numbered overview.
#include <QWidget>

#include "app/models/get_all_book_model.h"

class ViewHardCopyNoteDetailsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ViewHardCopyNoteDetailsScreen(GetAllBookModel bookDetails, QWidget* parent = nullptr);

private:
    GetAllBookModel bookDetails_;
};
