/*
 * Loads a table's XML, refuses text that pugixml would accept although it is not well formed, and
 * collects the record nodes in file order. Rows convert their attributes in two ways: the typed
 * cells note a broken value and raise it when it is read, while the lookups by name throw at once.
 * Both build their errors from the row index, the column and a line counted in the kept source
 * text, so that text has to stay in step with the parsed document.
 */
#include "game/data/DataTableBase.h"

#include <algorithm>
#include <cstring>

#include <fmt/core.h>

#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "game/data/DataTable.h"
#include "game/data/NumberText.h"

namespace game {

// ---- rows ----

void DataTableBase::RowBase::Init(pugi::xml_node node) {
    // TypeColumns may look columns up through Find, which needs both the node and the starting
    // hint. The hint is cleared afterwards, so a later Find scans the row from its first
    // attribute.
    xmlNode = node;
    hint_ = node.first_attribute();
    TypeColumns();
    hint_ = pugi::xml_attribute();
}

// A missing attribute gives nullopt and an empty one an empty view, which callers rely on to tell
// them apart. The view points into the document and is valid only as long as that is.
std::optional<std::string_view> DataTableBase::RowBase::getAttrValue(std::string_view name) const {
    for (pugi::xml_attribute a = xmlNode.first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return std::string_view(a.value());
    return std::nullopt;
}

// FailCell throws, so the text is dereferenced only when the column exists.
int32_t DataTableBase::RowBase::getAttrValueInt(std::string_view name) const {
    auto text = getAttrValue(name);
    if (!text) FailCell(CellState::Missing, name, "");
    int32_t v = 0;
    if (!ParseInt32(*text, v)) FailCell(CellState::Malformed, name, "a whole number");
    return v;
}

float DataTableBase::RowBase::getAttrValueFloat(std::string_view name) const {
    auto text = getAttrValue(name);
    if (!text) FailCell(CellState::Missing, name, "");
    float v = 0.0f;
    if (!ParseFloat(*text, v)) FailCell(CellState::Malformed, name, "a number");
    return v;
}

// The index counts from 0. The line is added only when the table can work it out, since LineOf
// answers 0 otherwise.
std::string DataTableBase::RowBase::Where() const {
    std::string where = fmt::format("row {}", index_);
    if (table_) {
        if (int line = table_->LineOf(*this); line > 0) where += fmt::format(" (line {})", line);
    }
    return where;
}

engine::ContentError DataTableBase::RowBase::Error(std::string_view column, std::string_view problem) const {
    return engine::ContentError(table_ ? table_->filePath() : std::string("table"),
                                fmt::format("{}, column \"{}\": {}", Where(), column, problem));
}

void DataTableBase::RowBase::Fail(std::string_view column, std::string_view problem) const {
    throw Error(column, problem);
}

// The kind matters only for malformed text, which is why callers reporting a missing column pass
// an empty one. The offending text is read from the node again, as cells keep only their state.
engine::ContentError DataTableBase::RowBase::CellError(CellState state, std::string_view column,
                                                       std::string_view kind) const {
    if (state == CellState::Missing) return Error(column, "the column is missing");
    auto text = getAttrValue(column);
    return Error(column, fmt::format("\"{}\" is not {}", text ? *text : std::string_view(), kind));
}

void DataTableBase::RowBase::FailCell(CellState state, std::string_view column, std::string_view kind) const {
    throw CellError(state, column, kind);
}

// Records the problem instead of throwing, so typing goes on and ColumnErrors can list all the
// broken cells of a row together.
void DataTableBase::RowBase::NoteBroken(const char* column, CellState state, bool isFloat) {
    if (state != CellState::Ok) broken_.push_back(BrokenCell{column, state, isFloat});
}

std::vector<engine::ContentError> DataTableBase::RowBase::ColumnErrors() const {
    std::vector<engine::ContentError> out;
    for (const BrokenCell& b : broken_)
        out.push_back(CellError(b.state, b.column, b.isFloat ? "a number" : "a whole number"));
    return out;
}

pugi::xml_attribute DataTableBase::RowBase::Find(const char* column) {
    // Columns are typed in declaration order, which is usually the file's order: start looking
    // after the last column found, then wrap around.
    for (pugi::xml_attribute a = hint_; a; a = a.next_attribute()) {
        if (std::strcmp(a.name(), column) == 0) {
            hint_ = a.next_attribute();
            return a;
        }
    }
    // Stops at the hint, so no attribute is compared twice. When the hint is empty, as after the
    // last attribute was found, the first loop does nothing and this one covers the whole row.
    for (pugi::xml_attribute a = xmlNode.first_attribute(); a && a != hint_; a = a.next_attribute()) {
        if (std::strcmp(a.name(), column) == 0) {
            hint_ = a.next_attribute();
            return a;
        }
    }
    return pugi::xml_attribute();
}

// A missing column reads as empty text here and is not noted as broken; Has or Required tells the
// two apart.
std::string DataTableBase::RowBase::Text(const char* column) {
    pugi::xml_attribute a = Find(column);
    return a ? std::string(a.value()) : std::string();
}

bool DataTableBase::RowBase::Has(const char* column) { return bool(Find(column)); }

// A column that is not found leaves the cell in its initial state; only a found one is parsed and
// marked Ok or Malformed.
DataTableBase::RowBase::IntCell DataTableBase::RowBase::Int(const char* column) {
    IntCell c;
    if (pugi::xml_attribute a = Find(column))
        c.state = ParseInt32(a.value(), c.value) ? CellState::Ok : CellState::Malformed;
    NoteBroken(column, c.state, false);
    return c;
}

DataTableBase::RowBase::FloatCell DataTableBase::RowBase::Float(const char* column) {
    FloatCell c;
    if (pugi::xml_attribute a = Find(column))
        c.state = ParseFloat(a.value(), c.value) ? CellState::Ok : CellState::Malformed;
    NoteBroken(column, c.state, true);
    return c;
}

// The place where a problem noted during typing becomes an exception, so a broken cell does no
// harm to code that never reads it.
int32_t DataTableBase::RowBase::Get(const IntCell& cell, std::string_view column) const {
    if (cell.state != CellState::Ok) FailCell(cell.state, column, "a whole number");
    return cell.value;
}

float DataTableBase::RowBase::Get(const FloatCell& cell, std::string_view column) const {
    if (cell.state != CellState::Ok) FailCell(cell.state, column, "a number");
    return cell.value;
}

// Only absence fails; an empty attribute is returned as an empty view.
std::string_view DataTableBase::RowBase::Required(std::string_view column) const {
    auto text = getAttrValue(column);
    if (!text) FailCell(CellState::Missing, column, "");
    return *text;
}

namespace {
// Converts the items in order and stops at the first bad one. Since each good item has been added,
// the size of the output is the index of the failing one: for the items 10, x and 30 the error
// names item 1.
template <class T>
std::vector<T> ConvertList(const DataTableBase::RowBase& row, std::string_view column, std::string_view text,
                           bool (*parse)(std::string_view, T&), std::string_view kind) {
    std::vector<T> out;
    for (std::string_view item : SplitList(text)) {
        T v{};
        if (!parse(item, v)) row.Fail(column, fmt::format("item {} \"{}\" is not {}", out.size(), item, kind));
        out.push_back(v);
    }
    return out;
}
}  // namespace

std::vector<int32_t> DataTableBase::RowBase::IntList(std::string_view column) const {
    return ConvertList<int32_t>(*this, column, Required(column), &ParseInt32, "a whole number");
}

std::vector<float> DataTableBase::RowBase::FloatList(std::string_view column) const {
    return ConvertList<float>(*this, column, Required(column), &ParseFloat, "a number");
}

// ---- tables ----

DataTableBase::~DataTableBase() = default;

// Fills the node list only after all checks have passed. The file name is set first because
// filePath, and with it every error below, is built from it.
void DataTableBase::LoadDocument(std::string_view fileName) {
    fileName_ = std::string(fileName);
    text_ = DataTable::GetTableXmlData(fileName);
    if (!text_) throw engine::ContentError(filePath(), "the table file is missing");
    // load_buffer parses a copy, so the source text stays unchanged and the parser's offsets can
    // be turned into line numbers.
    pugi::xml_parse_result parsed =
        document_.load_buffer(text_->text.data(), text_->text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) NotWellFormed(parsed.offset, parsed.description());
    // The markup check compares single bytes with ASCII characters, which does not work for UTF-16
    // or UTF-32 text. It also needs a successful parse, as it takes closed tags and sections for
    // granted.
    if (parsed.encoding == pugi::encoding_utf8 || parsed.encoding == pugi::encoding_latin1) CheckMarkup();
    CheckWellFormed();
    // Records of several data-set elements are joined into one list in file order. Elements with
    // other names are passed over.
    xmlNodeList.emplace();
    for (pugi::xml_node set = document_.child("data-set"); set; set = set.next_sibling("data-set"))
        for (pugi::xml_node record = set.child("record"); record; record = record.next_sibling("record"))
            xmlNodeList->push_back(record);
}

void DataTableBase::NotWellFormed(ptrdiff_t offset, std::string_view problem) const {
    auto upto = std::min<size_t>(size_t(std::max<ptrdiff_t>(offset, 0)), text_->text.size());
    int line = 1 + int(std::count(text_->text.begin(), text_->text.begin() + ptrdiff_t(upto), '\n'));
    throw engine::ContentError(filePath(), fmt::format("not well-formed XML at line {}: {}", line, problem));
}

namespace {
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-' || c == '.';
}

// Empty text is not a number, so a character reference without digits is refused.
bool IsDigits(std::string_view s, bool hex) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))))) return false;
    return true;
}
}  // namespace

// The reader takes some text that is not XML: a bare '&', an entity it does not know (left as
// written), a '<' inside an attribute value, and text outside the document element. One pass
// over the raw text finds them; the parse has already seen tags, comments and sections close.
void DataTableBase::CheckMarkup() const {
    const std::string& t = text_->text;
    const size_t n = t.size();
    // Returns the position after the end mark, or the end of the text when there is none, which
    // finishes the scan.
    auto skipPast = [&](size_t from, std::string_view end) {
        size_t at = t.find(end, from);
        return at == std::string::npos ? n : at + end.size();
    };
    // `at` holds '&'; returns the position after the reference.
    auto reference = [&](size_t at) {
        // Reads the name after the '&', with an optional '#' for a character number, and demands a
        // ';' right behind it.
        size_t end = at + 1;
        if (end < n && t[end] == '#') ++end;
        while (end < n && IsNameChar(t[end])) ++end;
        std::string_view name(t.data() + at + 1, end - at - 1);
        if (end >= n || t[end] != ';' || name.empty() || name == "#")
            NotWellFormed(ptrdiff_t(at), "a bare '&' (write &amp;)");
        // Accepts the five predefined entities and numbers such as &#65; or &#x41;. The size test
        // sends a lone "#x" to the decimal check, where the x fails. Entities declared in a
        // document type are refused as well.
        const bool known = name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos" ||
                           (name[0] == '#' && ((name.size() > 2 && name[1] == 'x') ? IsDigits(name.substr(2), true)
                                                                                   : IsDigits(name.substr(1), false)));
        if (!known) NotWellFormed(ptrdiff_t(at), fmt::format("the entity \"&{};\" is not defined", name));
        return end + 1;
    };
    // The mark is skipped because its bytes would otherwise count as text outside the document
    // element.
    size_t i = t.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // byte order mark
    // Number of elements open at the current position; 0 means outside the document element.
    int depth = 0;
    while (i < n) {
        const char c = t[i];
        if (c == '<') {
            std::string_view rest(t.data() + i, n - i);
            if (rest.starts_with("<!--")) {
                i = skipPast(i + 4, "-->");
            } else if (rest.starts_with("<![CDATA[")) {
                i = skipPast(i + 9, "]]>");
            } else if (rest.starts_with("<?")) {
                i = skipPast(i + 2, "?>");
            } else if (rest.starts_with("<!")) {  // a document type, perhaps with an internal subset
                // A '>' ends the declaration only outside quotes and brackets. In <!DOCTYPE a
                // [<!ELEMENT b ANY>]> the first one is met with one bracket open and passed over,
                // and the second closes it.
                int brackets = 0;
                char quote = 0;
                for (++i; i < n; ++i) {
                    const char d = t[i];
                    if (quote) {
                        if (d == quote) quote = 0;
                    } else if (d == '"' || d == '\'') {
                        quote = d;
                    } else if (d == '[') {
                        ++brackets;
                    } else if (d == ']') {
                        --brackets;
                    } else if (d == '>' && brackets <= 0) {
                        break;
                    }
                }
                ++i;
            } else {
                // Finds the end of an element tag, ignoring a '>' inside a quoted value. A
                // reference in a value is checked on the way, and the position is set one short
                // because the loop then advances it.
                size_t j = i + 1;
                char quote = 0;
                for (; j < n; ++j) {
                    const char d = t[j];
                    if (quote) {
                        if (d == quote)
                            quote = 0;
                        else if (d == '<')
                            NotWellFormed(ptrdiff_t(j), "a '<' inside an attribute value (write &lt;)");
                        else if (d == '&')
                            j = reference(j) - 1;
                    } else if (d == '"' || d == '\'') {
                        quote = d;
                    } else if (d == '>') {
                        break;
                    }
                }
                // A closing tag lowers the depth, an opening one raises it and a self-closing one
                // leaves it: <a><b/></a> goes 1, 1, 0.
                if (i + 1 < n && t[i + 1] == '/')
                    --depth;
                else if (t[j - 1] != '/')
                    ++depth;
                i = j + 1;
            }
            continue;
        }
        // Tested before references, so even a valid entity is refused outside the document
        // element. White space is allowed there.
        if (depth == 0 && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            NotWellFormed(ptrdiff_t(i), "text outside the document element");
        i = c == '&' ? reference(i) : i + 1;
    }
}

// The reader accepts a few documents that are not XML; they would make rows ambiguous, so
// they are refused here: a second document element, and an attribute given twice.
void DataTableBase::CheckWellFormed() const {
    // Counts elements only, so comments and declarations beside the document element do not
    // matter.
    int elements = 0;
    for (pugi::xml_node n = document_.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && ++elements > 1)
            NotWellFormed(n.offset_debug(), fmt::format("a second document element <{}>", n.name()));

    std::vector<std::string_view> names;
    for (pugi::xml_node n = document_.first_child(); n;) {
        // A repeat needs two attributes, so elements with fewer skip the sorting. Sorting brings
        // equal names together: id, cost, id becomes cost, id, id, and the adjacent pair is found.
        if (n.type() == pugi::node_element && n.first_attribute() && n.first_attribute().next_attribute()) {
            names.clear();
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) names.push_back(a.name());
            std::sort(names.begin(), names.end());
            if (auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
                NotWellFormed(n.offset_debug(), fmt::format("attribute \"{}\" appears twice in <{}>", *twice, n.name()));
        }
        // Depth-first without recursion: nesting depth is up to the file.
        if (pugi::xml_node child = n.first_child()) {
            n = child;
            continue;
        }
        // Climbs until a node has a next sibling. Reaching the document means everything has been
        // visited, and the emptied node ends both loops.
        while (n && !n.next_sibling()) {
            n = n.parent();
            if (n == document_) n = pugi::xml_node();
        }
        if (n) n = n.next_sibling();
    }
}

// The index is the current row count, so it matches the row's position only if the row is bound
// before it is added to rows.
void DataTableBase::BindRow(RowBase& row) const {
    row.table_ = this;
    row.index_ = int(rows.size());
}

// Asking for the base class is always allowed; any other type must be exactly the table's row
// class. A mismatch is a mistake in the calling code, not in the content, and is thrown as
// std::logic_error.
void DataTableBase::CheckRowType(std::type_index requested) const {
    if (requested != typeid(RowBase) && requested != rowType_)
        throw std::logic_error(
            fmt::format("table \"{}\" holds rows of another class than {}", fileName_, requested.name()));
}

// A nullopt value matches rows that lack the column, which is not the same as an empty value: that
// needs the attribute to be present and empty.
bool DataTableBase::Matches(const RowBase& row, std::string_view key, std::optional<std::string_view> value) {
    auto attr = row.getAttrValue(key);
    if (!attr || !value) return !attr && !value;
    return *attr == *value;
}

// Counts the record nodes found in the document, and gives 0 until loading has got that far.
int DataTableBase::GetCount() const { return xmlNodeList ? int(xmlNodeList->size()) : 0; }

// An index out of range throws and never gives null, unlike the lookup by value below. The table
// keeps ownership of the row.
const DataTableBase::RowBase* DataTableBase::GetRow(int index) const {
    if (index < 0 || size_t(index) >= rows.size())
        throw std::out_of_range(fmt::format("table \"{}\" has no row {} ({} rows)", fileName_, index, rows.size()));
    return rows[size_t(index)].get();
}

// Goes through the rows in order, so the first of several matches wins, and each call costs a full
// scan when nothing matches.
const DataTableBase::RowBase* DataTableBase::GetRow(std::string_view keyColumnName,
                                                    std::optional<std::string_view> value) const {
    for (const auto& row : rows)
        if (Matches(*row, keyColumnName, value)) return row.get();
    return nullptr;
}

std::string DataTableBase::filePath() const { return "DataTable/" + fileName_ + ".xml"; }

// Returns 0 when the text is not loaded or the node has no usable offset, which makes Where leave
// the line out. Otherwise the line is one more than the line breaks before the node.
int DataTableBase::LineOf(const RowBase& row) const {
    ptrdiff_t offset = row.xmlNode.offset_debug();
    if (!text_ || offset < 0 || size_t(offset) > text_->text.size()) return 0;
    return 1 + int(std::count(text_->text.begin(), text_->text.begin() + offset, '\n'));
}

}  // namespace game
