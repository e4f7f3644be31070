/*
 * Converts a bookmark subcategory to and from JSON, with one field table serving both directions.
 */
#include "app/models/book_mark_sub_category_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// Each entry ties a member to its key, so a renamed key is changed only here. The question count
// has no default: when missing it stays empty, not 0.
constexpr auto kBookMarkSubCategoryModelFields = std::make_tuple(
    field(&BookMarkSubCategoryModel::subcategoryId, "subcategory_id"),
    field(&BookMarkSubCategoryModel::subcategoryName, "subcategory_name"),
    field(&BookMarkSubCategoryModel::createdAt, "created_at"),
    field(&BookMarkSubCategoryModel::categoryId, "category_id"),
    field(&BookMarkSubCategoryModel::questionCount, "questionCount"));

BookMarkSubCategoryModel BookMarkSubCategoryModel::fromJson(const Json& json) {
    return model_fields::read<BookMarkSubCategoryModel>(json, "BookMarkSubCategoryModel",
                                                                           kBookMarkSubCategoryModelFields);
}

Json BookMarkSubCategoryModel::toJson() const { return model_fields::write(*this, kBookMarkSubCategoryModelFields); }
