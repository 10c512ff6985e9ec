#include "sources/picture_sequence.h"

#include "sources/picture_file.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace camar {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool namesInOrder(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t endA = i, endB = j;
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
            // Leading zeros aside, the longer run is the larger number.
            std::size_t startA = i, startB = j;
            while (startA + 1 < endA && a[startA] == '0') ++startA;
            while (startB + 1 < endB && b[startB] == '0') ++startB;
            const std::string_view numberA(a.data() + startA, endA - startA), numberB(b.data() + startB, endB - startB);
            if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
            if (numberA != numberB) return numberA < numberB;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size()) return a < b;
    return i == a.size();
}

std::unique_ptr<PictureSequence> PictureSequence::openFolder(const std::string& folder, std::string& error) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && hasPictureEnding(it->path())) {
            names.push_back(it->path().filename().string());
        }
    }
    if (ec) {
        error = "cannot read folder '" + folder + "': " + ec.message();
        return nullptr;
    }
    if (names.empty()) {
        error = "no pictures in folder '" + folder + "'";
        return nullptr;
    }
    std::sort(names.begin(), names.end(), namesInOrder);
    std::vector<std::string> files;
    for (const std::string& name : names) files.push_back((std::filesystem::path(folder) / name).string());

    std::unique_ptr<PictureSequence> sequence(new PictureSequence(std::move(files)));
    sequence->ahead = readPicture(sequence->files.front(), cv::IMREAD_COLOR, error);
    if (sequence->ahead.empty()) return nullptr;
    sequence->firstSize = sequence->ahead.size();
    sequence->next = 1;
    return sequence;
}

bool PictureSequence::grab() {
    cv::Mat skipped;
    return query(skipped);
}

bool PictureSequence::query(cv::Mat& frame) {
    frame.release();
    if (!ahead.empty()) {
        frame = std::move(ahead);
        return true;
    }
    if (!failed.empty() || next >= files.size()) return false;
    frame = readPicture(files[next++], cv::IMREAD_COLOR, failed);
    if (frame.empty()) {
        next = files.size();
        return false;
    }
    return true;
}

void PictureSequence::release() {
    ahead.release();
    next = files.size();
}

SourceInfo PictureSequence::info() const {
    return {"picture sequence", firstSize, static_cast<int>(files.size()), std::nullopt};
}

}  // namespace camar
