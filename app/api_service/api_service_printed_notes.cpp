// Printed-notes orders, addresses and delivery: the older book list and its offer, book orders,
// the order history, the address book, coupon checks and the courier serviceability check.
// Payment itself happens before these calls; nothing here carries a payment credential.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_query.h"
#include "app/api_service/api_service.h"
#include "app/api_service/reply_reading.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/log_redactor.h"
#include "app/models/book_offer_model.h"
#include "app/models/coupon_model.h"
#include "app/models/create_address_model.h"
#include "app/models/create_book_order_model.h"
#include "app/models/get_address_model.h"
#include "app/models/get_all_book_model.h"
#include "app/models/get_all_user_order_model.h"
#include "app/models/pincode_address_model.h"

using namespace reply_reading;

namespace {

Json addressBody(const ApiService::AddressFields& a) {
    return Json{{"buildingNumber", a.buildingNumber.toStdString()},
                {"LandMark", a.landmark.toStdString()},
                {"Pincode", a.pincode},
                {"City", a.city.toStdString()},
                {"State", a.state.toStdString()},
                {"phone", a.phone},
                {"name", a.name.toStdString()},
                {"email", a.email.toStdString()}};
}

// Headers with only "Authorization" (the coupon and pincode look-ups).
QCoro::Task<HttpHeaders> authorizationOnly(const ApiService* api) {
    auto read = api->authToken();
    const std::optional<QString> token = co_await std::move(read);
    if (!token) throw MissingTokenError();
    co_return HttpHeaders{{"Authorization", token->toUtf8()}};
}

std::string textOr(const Json& body, const char* key, const char* fallback) {
    const Json& value = json_kit::valueAt(body, key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

// The coupon-check result of a 200 reply: the coupon as CouponModel writes it, or, when the
// coupon does not read as one, the reply's own members.
Json appliedCoupon(const Json& body) {
    try {
        const CouponResponseModel model = CouponResponseModel::fromJson(body);
        return Json{{"success", true},
                    {"message", model.message ? model.message->toStdString() : "Coupon applied successfully"},
                    {"coupon", model.coupon ? model.coupon->toJson() : Json(nullptr)}};
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << "Error parsing coupon response: " << e.what();
        return Json{{"success", true},
                    {"message", textOr(body, "message", "Coupon applied successfully")},
                    {"coupon", json_kit::valueAt(body, "coupon")}};
    }
}

}  // namespace

// ---- books, offer and orders ----

QCoro::Task<QList<GetAllBookModel>> ApiService::getAllHardCopyBook() const {
    auto task = shimList<GetAllBookModel>(this, endpointUrl(EndPoints::getAllBookList()),
                                          QStringLiteral("getAllHardCopyBook"));
    co_return co_await std::move(task);
}

QCoro::Task<BookOfferModel> ApiService::getBooksOffer() const {
    auto get = shimGet(*this, endpointUrl(EndPoints::getBookOffer()));
    const HttpReply reply = co_await std::move(get);
    logResponse(QStringLiteral("getBooksOffer"), reply.body);
    expectStatus(reply, {200}, kFetchUsersFailed);
    co_return objectReply<BookOfferModel>(reply);
}

QCoro::Task<QList<CreateBookOrderModel>> ApiService::purchaseBookOrder(QString addressId, QList<qint64> prices,
                                                                       QStringList bookIds) const {
    Json books = Json::array();
    for (const QString& id : bookIds) books.push_back(id.toStdString());
    Json priceList = Json::array();
    for (qint64 price : prices) priceList.push_back(price);
    const Json body{{"Book_id", books}, {"Address_id", addressId.toStdString()}, {"Price", priceList}};
    auto post = shim(*this, "POST", endpointUrl(EndPoints::createBookOrder()), bytes(body));
    const HttpReply reply = co_await std::move(post);
    logResponse(QStringLiteral("purchaseBookOrder"), reply.body);
    // A 500 placed no order, whatever its body holds: never report it as orders created.
    expectStatus(reply, {200}, kFetchUsersFailed);
    co_return arrayReply<CreateBookOrderModel>(reply);
}

QCoro::Task<void> ApiService::purchaseBooks(QList<Json> orderRequests) const {
    try {
        Json body = Json::array();
        for (const Json& order : orderRequests) {
            if (json_kit::valueAt(order, "Address_id").is_null())
                qCDebug(lcApi).noquote() << "Warning: Address_id is null in order request";
            if (json_kit::valueAt(order, "courier_id").is_null())
                qCDebug(lcApi).noquote() << "Warning: courier_id is null in order request";
            body.push_back(order);
        }
        qCDebug(lcApi).noquote() << "orderRequest" << LogRedactor::body(bytes(body));
        auto post = shim(*this, "POST", QUrl(EndPoints::api(QStringLiteral("/createBookOrderV2"))), bytes(body),
                         TokenMode::OrEmpty);
        const HttpReply reply = co_await std::move(post);
        logResponse(QStringLiteral("purchaseBooks"), reply.body);
        if (reply.statusCode != 201) {
            // The checkout shows the server's words; the log gets them masked, since an order
            // reply may echo payment references.
            qCDebug(lcApi).noquote() << "Error in purchaseBooks: Failed to create book orders: " + LogRedactor::body(reply.body);
            throw ApiFailure(QStringLiteral("Failed to create book orders: ") + reply.bodyText());
        }
        qCDebug(lcApi).noquote() << "Book orders created successfully";
    } catch (const ApiFailure&) {
        throw;
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << "Error in purchaseBooks: " << e.what();
        throw;
    }
}

QCoro::Task<QList<GetAllUserOrderModel>> ApiService::getOrderHistory() const {
    auto task = shimList<GetAllUserOrderModel>(this, endpointUrl(EndPoints::getAllBookOrder()),
                                               QStringLiteral("getOrderHistory"));
    co_return co_await std::move(task);
}

// ---- addresses ----

QCoro::Task<QList<GetAddressModel>> ApiService::getAllUserAddress() const {
    auto task = shimList<GetAddressModel>(this, endpointUrl(EndPoints::getAddresses()),
                                          QStringLiteral("getAllUserAddress"));
    co_return co_await std::move(task);
}

QCoro::Task<CreateAddressModel> ApiService::postAddress(AddressFields address) const {
    auto post = shim(*this, "POST", endpointUrl(EndPoints::createAddress()), bytes(addressBody(address)));
    const HttpReply reply = co_await std::move(post);
    logResponse(QStringLiteral("postAddress"), reply.body);
    // A 500 saved no address: the checkout must not offer it as the delivery address.
    expectStatus(reply, {201}, kFetchUsersFailed);
    co_return objectReply<CreateAddressModel>(reply);
}

QCoro::Task<CreateAddressModel> ApiService::updateUserAddress(QString addressId, AddressFields address) const {
    auto put = shim(*this, "PUT", endpointUrl(EndPoints::updateAddress(), addressId), bytes(addressBody(address)));
    const HttpReply reply = co_await std::move(put);
    logResponse(QStringLiteral("updateUserAddress"), reply.body);
    // A 500 changed nothing: report it rather than show the edit as saved.
    expectStatus(reply, {200}, kFetchUsersFailed);
    co_return objectReply<CreateAddressModel>(reply);
}

QCoro::Task<Json> ApiService::createNewAddress(Json address) const {
    QString error;
    try {
        auto post = shim(*this, "POST", endpointUrl(EndPoints::createAddress()), bytes(address));
        const HttpReply reply = co_await std::move(post);
        logResponse(QStringLiteral("createNewAddress"), reply.body);
        if (reply.statusCode != 201)
            throw ApiFailure(QStringLiteral("Failed to create address: %1").arg(reply.statusCode));
        co_return decodeObject(reply.body);
    } catch (const ApiFailure& e) {
        error = e.toString();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    qCDebug(lcApi).noquote() << "Error creating address: " + error;
    throw ApiFailure(QStringLiteral("Error creating address: ") + error);
}

QCoro::Task<QList<PincodeAddressModel>> ApiService::getPincodeAddresses(QString pincode) const {
    auto headersTask = authorizationOnly(this);
    const HttpHeaders headers = co_await std::move(headersTask);
    const QUrl url = api_query::url(EndPoints::api(QStringLiteral("/getPinCodeAddress")),
                                    {{QStringLiteral("pincode"), pincode}});
    auto get = resilient_http_shim::get(url, headers);
    const HttpReply reply = co_await std::move(get);
    expectStatus(reply, {200}, QStringLiteral("Failed to fetch addresses for pincode: ") + pincode);
    co_return arrayReply<PincodeAddressModel>(reply);
}

// ---- checkout ----

QCoro::Task<Json> ApiService::verifyCouponCode(QString code) const {
    try {
        auto read = authToken();
        const std::optional<QString> token = co_await std::move(read);
        if (!token) co_return Json{{"success", false}, {"message", "User not authenticated"}};
        const QUrl url = api_query::url(EndPoints::api(QStringLiteral("/getVerifyCoupon")),
                                        {{QStringLiteral("code"), code}});
        auto get = resilient_http_shim::get(url, HttpHeaders{{"Authorization", token->toUtf8()}});
        const HttpReply reply = co_await std::move(get);
        const Json body = decode(reply.body);
        if (reply.statusCode == 200) co_return appliedCoupon(body);
        co_return Json{{"success", false}, {"message", textOr(body, "message", "Failed to verify coupon")}};
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << "Error verifying coupon: " << e.what();
        co_return Json{{"success", false}, {"message", "An error occurred: " + std::string(e.what())}};
    }
}

QCoro::Task<QList<Json>> ApiService::checkServiceability(QString pincode, std::optional<double> breadth,
                                                         std::optional<double> height, std::optional<double> length,
                                                         std::optional<double> width, double weight) const {
    try {
        api_query::Pairs pairs{{QStringLiteral("delivery_postcode"), pincode},
                               {QStringLiteral("weight"), json_kit::textForm(Json(weight))}};
        const std::pair<const char*, std::optional<double>> sizes[] = {
            {"height", height}, {"width", width}, {"length", length}, {"breadth", breadth}};
        for (const auto& [key, value] : sizes)
            if (value) pairs.append({QString::fromLatin1(key), json_kit::textForm(Json(*value))});
        const QUrl url = api_query::url(EndPoints::api(QStringLiteral("/checkServiceability")), pairs);
        qCDebug(lcApi).noquote() << "request checkServiceability " + LogRedactor::url(url);
        auto get = shimGet(*this, url);
        const HttpReply reply = co_await std::move(get);
        logResponse(QStringLiteral("checkServiceability"), reply.body);
        if (reply.statusCode != 200) co_return QList<Json>{};
        const Json body = decodeArray(reply.body);
        QList<Json> out;
        for (const Json& item : body) {
            if (!item.is_object()) throw ApiDecodingError(QStringLiteral("a courier service is not an object"));
            out.append(item);
        }
        co_return out;
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << "Error checking serviceability: " << e.what();
    }
    co_return QList<Json>{};
}
