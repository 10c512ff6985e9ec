#pragma once

#include <filesystem>
#include <string>

namespace camar::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the
// end of the scope.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    const std::filesystem::path& get() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace camar::testing
