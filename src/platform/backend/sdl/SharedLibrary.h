#pragma once
#include <string>

// A shared library opened while the program runs (dlopen) rather than linked, and kept open for
// the rest of the process, so that the functions taken from it stay valid. Opening one that the
// process has already loaded (a test program that links it) finds the same library.
class SharedLibrary {
  public:
    // Opens the library of that file name, such as "libSDL2-2.0.so.0".
    explicit SharedLibrary(const char* name);

    // True when the library opened and every function asked for so far was found.
    bool ok() const { return error_.empty(); }
    // Why it cannot be used: the loader's message, or the first function it lacks.
    const std::string& error() const { return error_; }

    // Sets `function` to the library's function of that name (none when it lacks it, which
    // makes the library fail).
    template <typename Function>
    void Bind(Function& function, const char* symbol) {
        function = reinterpret_cast<Function>(Find(symbol));
    }

    // A table of functions taken from one library (a class whose members point at them), filled
    // once: usable only when the library opened and had every one of them.
    template <class Table>
    class Functions {
      public:
        // Opens the library `name` and fills the table through `bind(library, table)`.
        template <class BindAll>
        Functions(const char* name, BindAll bind) {
            SharedLibrary library(name);
            bind(library, table_);
            error_ = library.error();
        }
        // The table; none when it cannot be used (the reason in `error`).
        const Table* Get(std::string* error) const {
            if (error_.empty()) return &table_;
            if (error) *error = error_;
            return nullptr;
        }

      private:
        Table table_;
        std::string error_;
    };

  private:
    void* Find(const char* symbol);

    const char* name_;
    void* handle_ = nullptr;
    std::string error_;
};
