// Functions of libraries the program opens only when it first needs them (SharedLibrary.h),
// found into a struct of function pointers named and typed as the libraries' headers declare
// them, so a call reads like the direct one and a signature cannot drift from the library's.
//
// A set of functions is one list written once, a macro of `FUNCTION(library, name)` rows,
// where `library` numbers one of the libraries the set's loader opens: the struct's members
// are made from it with FLOATER_FUNCTION_MEMBER, and the lookups with FLOATER_FIND_ALL.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/base/NonCopyable.h"
#include "platform/posix/SharedLibrary.h"

// The member of a set's struct for one row: the function's pointer.
// NOLINTNEXTLINE(bugprone-macro-parentheses): a member's name cannot be in parentheses
#define FLOATER_FUNCTION_MEMBER(library, name) decltype(&::name) name;
// The lookup of one row in `libraries`, into the member of `functions` of its name.
#define FLOATER_FUNCTION_FIND(library, name) libraries.Find(library, #name, functions.name);
// What LoadFunctions calls to find every function of the list `LIST`.
#define FLOATER_FIND_ALL(LIST) \
    [](const auto& libraries, auto& functions) { LIST(FLOATER_FUNCTION_FIND) }

namespace floater::platform::posix {

// The libraries of one set, opened in the order they are named.
template <std::size_t Count>
class Libraries : NonCopyable {
  public:
    // Throws EDisplayError naming the first that does not load; those opened before it close.
    Libraries(const char* user, const char* const (&names)[Count]) {
        for (std::size_t i = 0; i < Count; ++i) opened_[i].emplace(names[i], user);
    }
    ~Libraries() = default;

    template <class Function>
    void Find(std::size_t library, const char* symbol, Function& function) const {
        opened_.at(library)->Find(symbol, function);
    }
    void Keep() {
        for (std::optional<SharedLibrary>& library : opened_) library->Keep();
    }

  private:
    std::array<std::optional<SharedLibrary>, Count> opened_;
};

// Opens the libraries `names` and fills a `Functions` with `findAll(libraries, functions)`
// (FLOATER_FIND_ALL). `user` names what needs them, for the error's text. Throws
// EDisplayError naming the library or the function that is missing, having closed what it
// opened; once every function is found the libraries stay loaded for the process's life.
template <class Functions, std::size_t Count, class FindAll>
[[nodiscard]] Functions LoadFunctions(const char* user, const char* const (&names)[Count],
                                      FindAll findAll) {
    Libraries<Count> libraries(user, names);
    Functions functions{};
    findAll(libraries, functions);
    libraries.Keep();
    return functions;
}

}  // namespace floater::platform::posix
