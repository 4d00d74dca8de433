#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <pugixml.hpp>

#include "engine/io/ContentError.h"

namespace engine {
struct TextAsset;
}

namespace game {

// A read-only table loaded from the XML text "Assetbundle/DataTable/<file>": a "data-set" element whose
// "record" children are the rows, in file order; each attribute of a record is one column.
//
// Row classes type their columns once when the table loads. A missing or malformed number is
// remembered and only fails when that column is read, with an engine::ContentError naming the
// table file, the row index and the column.
class DataTableBase {
public:
    class RowBase {
    public:
        virtual ~RowBase() = default;

        // Stores the row's record element and types its columns.
        void Init(pugi::xml_node node);

        // The text of attribute `name`, or nothing when the record has no such attribute.
        std::optional<std::string_view> getAttrValue(std::string_view name) const;
        // The attribute converted at this call; missing or malformed text throws ContentError.
        int32_t getAttrValueInt(std::string_view name) const;
        float getAttrValueFloat(std::string_view name) const;

        pugi::xml_node xmlNode;

        int index() const { return index_; }  // position in the table, 0-based
        const DataTableBase* table() const { return table_; }

        // Where the row stands, as errors name it: "row 3 (line 6)".
        std::string Where() const;
        // The ContentError for this row and column ("row 3 (line 6), column "rpm": ..."), and
        // throwing it.
        engine::ContentError Error(std::string_view column, std::string_view problem) const;
        [[noreturn]] void Fail(std::string_view column, std::string_view problem) const;
        // One error per typed numeric column that was missing or malformed at load (content checks).
        std::vector<engine::ContentError> ColumnErrors() const;

        // A "," separated list column converted item by item at this call; a missing column or
        // any item that is not a number (an empty one included) fails the whole call.
        std::vector<int32_t> IntList(std::string_view column) const;
        std::vector<float> FloatList(std::string_view column) const;

    protected:
        // Typed cells, filled by TypeColumns() and read through Get().
        enum class CellState : uint8_t { Missing, Malformed, Ok };
        struct IntCell {
            int32_t value = 0;
            CellState state = CellState::Missing;
        };
        struct FloatCell {
            float value = 0.0f;
            CellState state = CellState::Missing;
        };

        // Reads every column this row class keeps; called once by Init.
        virtual void TypeColumns() {}

        // Loading helpers for TypeColumns(): columns are found fastest when read in file order.
        std::string Text(const char* column);  // "" when absent
        IntCell Int(const char* column);
        FloatCell Float(const char* column);
        bool Has(const char* column);

        int32_t Get(const IntCell& cell, std::string_view column) const;
        float Get(const FloatCell& cell, std::string_view column) const;

        // The text of a column for list accessors; a missing column fails.
        std::string_view Required(std::string_view column) const;

    private:
        friend class DataTableBase;
        pugi::xml_attribute Find(const char* column);
        engine::ContentError CellError(CellState state, std::string_view column, std::string_view kind) const;
        [[noreturn]] void FailCell(CellState state, std::string_view column, std::string_view kind) const;
        void NoteBroken(const char* column, CellState state, bool isFloat);

        struct BrokenCell {
            const char* column;
            CellState state;
            bool isFloat;
        };
        std::vector<BrokenCell> broken_;  // empty for sound rows

        const DataTableBase* table_ = nullptr;
        int index_ = -1;
        pugi::xml_attribute hint_;  // where the last column was found, while typing
    };

    // A typed view of a table's own row array (no copy).
    template <class R>
    class RowView {
    public:
        class iterator {
        public:
            using iterator_category = std::random_access_iterator_tag;
            using value_type = R;
            using difference_type = std::ptrdiff_t;
            using pointer = const R*;
            using reference = const R&;
            explicit iterator(const std::unique_ptr<RowBase>* p = nullptr) : p_(p) {}
            const R& operator*() const { return static_cast<const R&>(**p_); }
            const R* operator->() const { return static_cast<const R*>(p_->get()); }
            iterator& operator++() {
                ++p_;
                return *this;
            }
            iterator operator++(int) {
                iterator t = *this;
                ++p_;
                return t;
            }
            iterator& operator--() {
                --p_;
                return *this;
            }
            iterator& operator+=(difference_type n) {
                p_ += n;
                return *this;
            }
            iterator operator+(difference_type n) const { return iterator(p_ + n); }
            iterator operator-(difference_type n) const { return iterator(p_ - n); }
            difference_type operator-(const iterator& o) const { return p_ - o.p_; }
            const R& operator[](difference_type n) const { return *(*this + n); }
            bool operator==(const iterator& o) const { return p_ == o.p_; }
            auto operator<=>(const iterator& o) const = default;

        private:
            const std::unique_ptr<RowBase>* p_;
        };

        explicit RowView(const std::vector<std::unique_ptr<RowBase>>& rows) : rows_(&rows) {}
        iterator begin() const { return iterator(rows_->data()); }
        iterator end() const { return iterator(rows_->data() + rows_->size()); }
        size_t size() const { return rows_->size(); }
        bool empty() const { return rows_->empty(); }
        const R& operator[](size_t i) const { return static_cast<const R&>(*(*rows_)[i]); }

    private:
        const std::vector<std::unique_ptr<RowBase>>* rows_;
    };

    virtual ~DataTableBase();
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    // The rows in file order.
    std::vector<std::unique_ptr<RowBase>> rows;
    // The record elements of the loaded document; absent until a file has been loaded.
    std::optional<std::vector<pugi::xml_node>> xmlNodeList;

    // Number of records; 0 when nothing is loaded.
    int GetCount() const;
    // The row at `index` in file order; an index outside the table throws std::out_of_range.
    const RowBase* GetRow(int index) const;
    template <class R>
    const R* GetRow(int index) const {
        CheckRowType(typeid(R));
        return static_cast<const R*>(GetRow(index));
    }
    // The first row whose attribute `keyColumnName` equals `value` exactly; nullptr when none.
    // A `value` of nothing matches a row that lacks the attribute.
    const RowBase* GetRow(std::string_view keyColumnName, std::optional<std::string_view> value) const;
    template <class R>
    const R* GetRow(std::string_view keyColumnName, std::optional<std::string_view> value) const {
        CheckRowType(typeid(R));
        return static_cast<const R*>(GetRow(keyColumnName, value));
    }
    const std::vector<std::unique_ptr<RowBase>>& GetRows() const { return rows; }
    template <class R>
    RowView<R> GetRows() const {
        CheckRowType(typeid(R));
        return RowView<R>(rows);
    }
    // Every row whose attribute `keyColumnName` equals `value`, in file order.
    template <class R>
    std::vector<const R*> GetRows(std::string_view keyColumnName, std::optional<std::string_view> value) const {
        CheckRowType(typeid(R));
        std::vector<const R*> out;
        for (const auto& row : rows)
            if (Matches(*row, keyColumnName, value)) out.push_back(static_cast<const R*>(row.get()));
        return out;
    }

    // The table's file name ("weapon") and its file as errors name it ("DataTable/weapon.xml").
    const std::string& fileName() const { return fileName_; }
    std::string filePath() const;
    // 1-based line of a row's record in the file, 0 when unknown.
    int LineOf(const RowBase& row) const;

protected:
    DataTableBase() = default;

    // Builds `rows` from the table file: a missing file or text that is not well-formed XML
    // throws engine::ContentError.
    template <class R>
    void LoadTable(std::string_view fileName) {
        LoadDocument(fileName);
        rowType_ = typeid(R);
        rows.reserve(xmlNodeList->size());
        for (pugi::xml_node record : *xmlNodeList) {
            auto row = std::make_unique<R>();
            BindRow(*row);
            row->Init(record);
            rows.push_back(std::move(row));
        }
    }

private:
    void LoadDocument(std::string_view fileName);
    [[noreturn]] void NotWellFormed(ptrdiff_t offset, std::string_view problem) const;
    void CheckMarkup() const;
    void CheckWellFormed() const;
    void BindRow(RowBase& row) const;
    void CheckRowType(std::type_index requested) const;
    static bool Matches(const RowBase& row, std::string_view key, std::optional<std::string_view> value);

    std::string fileName_;
    std::shared_ptr<engine::TextAsset> text_;
    pugi::xml_document document_;
    std::type_index rowType_ = typeid(RowBase);
};

}  // namespace game
