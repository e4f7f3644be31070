/*
 * Prepares each error's UTF-8 text at construction, so what() returns a stored pointer.
 */
#include "app/api_service/api_errors.h"

ApiFailure::ApiFailure(QString message) : message_(std::move(message)), what_(toString().toUtf8()) {}

ApiDecodingError::ApiDecodingError(QString detail) : what_(("Could not decode the reply: " + detail).toUtf8()) {}
