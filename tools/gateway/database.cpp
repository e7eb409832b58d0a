#include "gateway/database.h"

#include <charconv>

namespace Gateway {

Statement Database::Prepare(std::string_view sql) { return {*this, sql}; }

Statement& Statement::Set(int index, Value value) {
    if (index < 1) throw DatabaseError("parameter indexes start at 1");
    if (parameters_.size() < static_cast<std::size_t>(index)) parameters_.resize(static_cast<std::size_t>(index));
    parameters_[static_cast<std::size_t>(index) - 1] = std::move(value);
    return *this;
}

bool Statement::Step() {
    if (!ran_) {
        rows_ = db_.Run(sql_, parameters_);
        ran_ = true;
        next_ = 0;
    } else {
        ++next_;
    }
    return next_ < rows_.size();
}

const Value& Statement::Column(int column) const {
    if (!ran_ || next_ >= rows_.size() || column < 0 || static_cast<std::size_t>(column) >= rows_[next_].size()) {
        throw DatabaseError("no such column in the current row");
    }
    return rows_[next_][static_cast<std::size_t>(column)];
}

bool Statement::ColumnIsNull(int column) const { return std::holds_alternative<std::monostate>(Column(column)); }

std::int64_t Statement::ColumnInt(int column) const {
    const Value& value = Column(column);
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) {
        // PostgreSQL hands every value over as text; a sum comes as a whole numeric.
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
        if (error != std::errc() || end != text->data() + text->size()) {
            throw DatabaseError("a column read as a number holds no whole number");
        }
        return number;
    }
    return 0;
}

std::optional<std::string> Statement::ColumnText(int column) const {
    const Value& value = Column(column);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* blob = std::get_if<Blob>(&value)) return blob->bytes;
    return std::nullopt;
}

Transaction::Transaction(Database& database) : database_(database) { database.Begin(); }

Transaction::~Transaction() {
    if (open_) {
        try {
            database_.Rollback();
        } catch (const DatabaseError&) {
            // The connection already rolled back on its own (after a full disk, a lost server);
            // nothing is left to undo.
        }
    }
}

void Transaction::Commit() {
    // A commit that fails (SQLite busy past its wait) leaves the transaction to the rollback.
    database_.Commit();
    open_ = false;
}

}  // namespace Gateway
