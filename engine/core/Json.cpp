/*
 * Parses text into an ordered document and supplies the helpers that record readers and writers
 * share: number conversion, errors that carry a member path, and notes about missing or null
 * members. ParseJson feeds parser events to DocumentBuilder, which keeps a stack of the containers
 * still open. While a value is read, a thread-local context tracks the current path; a
 * JsonReadScope must be open for notes to be kept. Errors start with an empty path and gain one
 * member at each level they pass through ThrowMemberError.
 */
#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/FloatDecimal.h"

namespace engine {
namespace {

std::string JoinPath(std::string_view path, std::string_view reason) {
  if (path.empty()) return std::string(reason);
  std::string text;
  text.reserve(path.size() + 2 + reason.size());
  text.append(path).append(": ").append(reason);
  return text;
}

const char* TypeName(const Json& json) { return json.type_name(); }

// One step of a path: a member name (a string literal of a record) or, without one, an array index.
struct PathStep {
  const char* member;
  std::size_t index;
};

// The read in progress on this thread: where its notes go and the path of the value being read.
struct ReadContext {
  JsonReadNotes* notes;
  std::vector<PathStep> path;
  ReadContext* outer;
};

// Innermost read on this thread, or null when there is none. Nested scopes form a chain through
// outer.
thread_local ReadContext* activeRead = nullptr;

// Needs an active read, which its callers check. Steps "items" and index 2 with member "name" give
// "items.[2].name".
std::string PathTo(const char* member) {
  std::string path;
  for (const PathStep& step : activeRead->path) {
    if (step.member) {
      path.append(step.member);
    } else {
      path.append("[").append(std::to_string(step.index)).append("]");
    }
    path.append(".");
  }
  return path.append(member);
}

std::string ShortestText(double value) {
  // to_chars without a precision writes the shortest text that reads back as the same double,
  // which fits in 32 characters. It adds no terminator, so the length comes from written.ptr.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// Builds the document as the library's own parser does (a repeated member keeps its first place and
// takes the last value), but finds the members of a large object through a hash index: the ordered
// document alone looks each new member up one by one, which is quadratic in the members of one
// object.
class DocumentBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit DocumentBuilder(Json& root) : root_(root) {}

  bool null() {
    Add(nullptr);
    return true;
  }
  bool boolean(bool value) {
    Add(value);
    return true;
  }
  bool number_integer(number_integer_t value) {
    Add(value);
    return true;
  }
  bool number_unsigned(number_unsigned_t value) {
    Add(value);
    return true;
  }
  bool number_float(number_float_t value, const string_t& /*text*/) {
    Add(value);
    return true;
  }
  bool string(string_t& value) {
    Add(std::move(value));
    return true;
  }
  bool binary(binary_t& value) {
    Add(std::move(value));
    return true;
  }

  bool start_object(std::size_t /*size*/) {
    // Add runs before the push, while the back of open_ is still the parent that receives the new
    // container.
    open_.push_back(Open{Add(Json::value_t::object), {}});
    return true;
  }
  bool key(string_t& name) {
    // The slot is kept until the value event that follows. A nested object may overwrite member_,
    // but by then the outer slot has been used, and the outer object's next key sets it again.
    member_ = &MemberSlot(open_.back(), name);
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*size*/) {
    open_.push_back(Open{Add(Json::value_t::array), {}});
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }

  // ParseJson ignores the result of sax_parse, so a syntax error has to leave as an exception.
  template <class Exception>
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Exception& error) {
    throw error;
  }

 private:
  // Objects up to this size are searched member by member; larger ones get an index.
  static constexpr std::size_t kLinearSearchLimit = 16;

  // The value pointer stays good while the container is open: its parent can gain no sibling, and
  // so cannot reallocate, until this one is closed.
  struct Open {
    Json* value;
    std::unordered_map<std::string, std::size_t> index;  // member name -> position, once large
  };

  template <class Value>
  Json* Add(Value&& value) {
    if (open_.empty()) {
      root_ = Json(std::forward<Value>(value));
      return &root_;
    }
    Json& parent = *open_.back().value;
    if (parent.is_array()) {
      auto& elements = parent.get_ref<Json::array_t&>();
      elements.emplace_back(std::forward<Value>(value));
      return &elements.back();
    }
    *member_ = Json(std::forward<Value>(value));
    return member_;
  }

  Json& MemberSlot(Open& object, string_t& name) {
    Json::object_t::Container& members = object.value->get_ref<Json::object_t&>();
    // With 16 members present, the next key builds the index from those 16 and is then looked up
    // in it. From then on each new name goes through the index, so its positions keep matching the
    // member list.
    if (object.index.empty() && members.size() < kLinearSearchLimit) {
      for (auto& member : members) {
        if (member.first == name) return member.second;
      }
    } else {
      if (object.index.empty()) {
        for (std::size_t i = 0; i < members.size(); ++i) object.index.emplace(members[i].first, i);
      }
      const auto [found, added] = object.index.try_emplace(name, members.size());
      // A repeated name returns its existing slot, and Add then overwrites the old value there.
      if (!added) return members[found->second].second;
    }
    members.emplace_back(std::move(name), nullptr);
    return members.back().second;
  }

  Json& root_;
  std::vector<Open> open_;
  Json* member_ = nullptr;
};

}  // namespace

// The base class is initialized first, so JoinPath reads both strings before they are moved into
// the fields.
JsonError::JsonError(std::string path, std::string reason)
    : std::runtime_error(JoinPath(path, reason)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

namespace detail {

double FloatToJsonNumber(float value) { return FloatAsDecimal(value); }

float JsonNumberToFloat(double value) {
  // Infinities and NaN are refused here, so the text conversion below deals with finite values
  // only.
  if (!std::isfinite(value)) ThrowDoesNotFit(ShortestText(value), "a float");
  // Rounding the number's own text to float, rather than the double to float, avoids rounding
  // twice.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  float number = 0;
  const auto read = std::from_chars(text, written.ptr, number);
  // On a range error from_chars leaves number untouched and does not tell too large from too
  // small, so the magnitude decides: 1e39 throws, while -1e-60 becomes -0.0.
  if (read.ec == std::errc()) return number;
  // Out of range: below the smallest float it rounds to zero; above the largest it does not fit.
  if (std::fabs(value) < 1) return std::signbit(value) ? -0.0f : 0.0f;
  ThrowDoesNotFit(std::string(text, written.ptr), "a float");
}

// JSON has no notation for NaN or infinity, so such a value is logged and replaced by 0. A null
// member means the number has no name to report.
double FiniteOrZero(double value, const char* member) {
  if (std::isfinite(value)) return value;
  const std::string what = std::isnan(value) ? "NaN" : (value > 0 ? "infinity" : "-infinity");
  Debug::LogError(member
                      ? "JSON: the member " + std::string(member) + " is " + what + "; written as 0"
                      : "JSON: a number is " + what + "; written as 0");
  return 0;
}

// Called at each level on the way out, it puts the member in front of the path so far: "b" failing
// inside "a" becomes "a.b". The bare reason is passed on so the path is not repeated in the
// message. Other exceptions start a path here, with what() as the reason.
void ThrowMemberError(const char* member, const std::exception& cause) {
  if (const auto* inner = dynamic_cast<const JsonError*>(&cause)) {
    std::string path = member;
    if (!inner->path().empty()) path.append(".").append(inner->path());
    throw JsonError(std::move(path), inner->reason());
  }
  throw JsonError(member, cause.what());
}

void RequireObject(const Json& json, const char* typeName) {
  if (json.is_object()) return;
  throw JsonError({},
                  std::string("expected an object for ") + typeName + ", got " + TypeName(json));
}

void ThrowNotANumber(const std::string& typeName) {
  throw JsonError({}, "expected a number, got " + typeName);
}

void ThrowNotWhole(const std::string& number) {
  throw JsonError({}, "the number " + number + " is not a whole number");
}

void ThrowDoesNotFit(const std::string& number, const std::string& typeName) {
  throw JsonError({}, "the number " + number + " does not fit " + typeName);
}

// The article is included so the result fits straight into ThrowDoesNotFit: 32 and true give "a
// signed 32-bit integer".
std::string IntegerTypeName(int bits, bool isSigned) {
  return std::string(isSigned ? "a signed " : "an unsigned ") + std::to_string(bits) +
         "-bit integer";
}

// The notes are held by pointer and must outlive the scope. Scopes must end on the same thread in
// reverse order, since the destructor deletes whichever context is active.
JsonReadScope::JsonReadScope(JsonReadNotes& notes) : outer_(activeRead) {
  activeRead = new ReadContext{&notes, {}, activeRead};
}

JsonReadScope::~JsonReadScope() {
  ReadContext* context = activeRead;
  activeRead = static_cast<ReadContext*>(outer_);
  delete context;
}

// The member text is stored by pointer, so it must outlive this part. Without an active read
// nothing is pushed, and pushed_ stays unset so that the destructor pops nothing.
JsonReadPathPart::JsonReadPathPart(const char* member) {
  if (!activeRead) return;
  activeRead->path.push_back(PathStep{member, 0});
  pushed_ = true;
}

JsonReadPathPart::JsonReadPathPart(std::size_t index) {
  if (!activeRead) return;
  activeRead->path.push_back(PathStep{nullptr, index});
  pushed_ = true;
}

JsonReadPathPart::~JsonReadPathPart() {
  if (pushed_) activeRead->path.pop_back();
}

// Outside a read scope the note is dropped.
void NoteMissing(const char* member) {
  if (activeRead) activeRead->notes->missing.push_back(PathTo(member));
}

void NoteNullNumber(const char* member) {
  if (activeRead) activeRead->notes->nullNumbers.push_back(PathTo(member));
}

namespace {

// Checking first makes a non-object fail with a JsonError that names typeName, not with the
// library's own type error.
const Json::object_t::Container& MembersOf(const Json& json, const char* typeName) {
  RequireObject(json, typeName);
  return json.get_ref<const Json::object_t&>();
}

}  // namespace

MemberReader::MemberReader(const Json& json, const char* typeName)
    : members_(MembersOf(json, typeName)) {}

// The search starts just after the last match and wraps around, so members asked for in document
// order are found at the first comparison. With 4 members and next_ at 3, it tries 3, 0, 1, 2. A
// miss leaves next_ alone, and an empty object returns null at once.
const Json* MemberReader::Find(std::string_view member) {
  const std::size_t count = members_.size();
  std::size_t at = next_;
  for (std::size_t step = 0; step < count; ++step, ++at) {
    // next_ equals count after a match on the last member, so the wrap must come before the
    // access.
    if (at == count) at = 0;
    if (members_[at].first == member) {
      next_ = at + 1;
      return &members_[at].second;
    }
  }
  return nullptr;
}

}  // namespace detail

// Failure returns nullopt and discards the partly built document; error may be null when the
// caller does not need the message.
std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  try {
    Json json;
    DocumentBuilder builder(json);
    Json::sax_parse(text.begin(), text.end(), &builder);
    return json;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
