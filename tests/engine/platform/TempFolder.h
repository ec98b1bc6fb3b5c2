#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace zorbin::test {

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder final {
public:
    TempFolder() {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() /
                ("zorbin-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace zorbin::test
