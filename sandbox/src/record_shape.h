#pragma once
#include <initializer_list>
#include <limits>
#include <vector>

#include "sandbox/src/body_reader.h"

namespace sandbox {

// The field types of a record a route keeps from a request body. What a route stores is checked
// as strictly as what it reads: every field the shape names must come in its kind, as BodyReader
// reads it (a whole number sent as an id is kept as its text), or the request is refused with 400
// and the field's name. A null is kept as a missing field. Fields the shape does not name are kept
// as sent, for the echoes; no route reads them back. So a kept record can never break a later
// read of it ("question_id" a number where a list compares texts).
class RecordShape {
public:
    enum class Kind { text, whole, number, flag, object, list };
    struct Field {
        const char* name;
        Kind kind;
        qsizetype maxChars = -1;  // texts: kept cut to this many characters (-1: whole)
    };

    RecordShape(std::initializer_list<Field> fields) : fields_(fields) {}

    // The body to keep; throws BadField for a body that is not an object or a field of another kind.
    Json keep(const BodyReader& body) const {
        if (!body.isObject()) body.refuse("body", QStringLiteral("a JSON object is expected"));
        Json record = body.json();
        for (const Field& f : fields_) {
            if (!body.has(f.name)) {
                record.erase(f.name);
                continue;
            }
            record[f.name] = checked(body, f);
        }
        return record;
    }

private:
    static Json checked(const BodyReader& body, const Field& f) {
        constexpr qint64 wholeMin = std::numeric_limits<qint64>::min(), wholeMax = std::numeric_limits<qint64>::max();
        constexpr double numberMax = std::numeric_limits<double>::max();
        switch (f.kind) {
        case Kind::text: {
            const QString text = body.text(f.name);
            return (f.maxChars < 0 ? text : text.left(f.maxChars)).toStdString();
        }
        case Kind::whole: return *body.optionalInteger(f.name, wholeMin, wholeMax);
        case Kind::number: return *body.optionalNumber(f.name, -numberMax, numberMax);
        case Kind::flag: return *body.optionalFlag(f.name);
        case Kind::object: return body.object(f.name).json();
        case Kind::list: return body.list(f.name);
        }
        return nullptr;
    }

    std::vector<Field> fields_;
};

}  // namespace sandbox
