#pragma once
#include <QString>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// The tutor's own pages' bar: a back arrow that pops the page and the title; the row is returned
// so a page can add its own button at the end.
QHBoxLayout* duzeriTitleBar(QWidget* page, const QString& title, QVBoxLayout* column);
