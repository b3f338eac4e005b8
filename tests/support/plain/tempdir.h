// A fresh directory per test, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace zemrod::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory as the settings store it: with a trailing separator.
    std::string dirText() const { return path_.string() + kSeparator; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
#ifdef _WIN32
    static constexpr char kSeparator = '\\';
#else
    static constexpr char kSeparator = '/';
#endif
    std::filesystem::path path_;
};

} // namespace zemrod::test
