#include "image/file_aside.h"

#include "image/log.h"
#include "image/plu.h"
#include "image/prg_mode.h"
#include "image/settings.h"
#include "platform/os/files.h"

#include <filesystem>
#include <system_error>

namespace tavolex {

namespace fs = std::filesystem;

namespace {

// Whether anything (a link included) lies at path; an error counts as something there.
bool something_at(const std::string& path) {
    std::error_code ec;
    const bool there = fs::exists(fs::symlink_status(path, ec));
    return there || (ec && ec != std::errc::no_such_file_or_directory);
}

std::string folder_of(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// A rename whose result survives a power cut as far as the folder can be synced.
std::error_code move_over(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) os::sync_folder(folder_of(to));
    return ec;
}

std::string file_name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::string whole_prg_mode_problem(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "no file";
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return ec.message();
    if (size < kPrgModeSize)
        return std::to_string(size) + " bytes, a programming file has " + std::to_string(kPrgModeSize);
    return {};
}

std::string whole_plu_problem(const std::string& path) {
    if (!os::file_exists(path)) return "no file";
    std::string data, error;
    if (!os::read_whole_file(path, data, &error)) return error;
    if (data.size() < kPluRecordsOffset)
        return std::to_string(data.size()) + " bytes, less than the " + std::to_string(kPluRecordsOffset) +
               " of a file without PLUs";
    const std::size_t count =
        static_cast<std::uint8_t>(data[0]) | static_cast<std::size_t>(static_cast<std::uint8_t>(data[1])) << 8;
    if (count > kPluTableSize)
        return "PluCount " + std::to_string(count) + " above " + std::to_string(kPluTableSize);
    const std::size_t needed = kPluRecordsOffset + count * kPluRecordSize;
    if (data.size() < needed)
        return std::to_string(data.size()) + " bytes, PluCount " + std::to_string(count) + " needs " +
               std::to_string(needed);
    return {};
}

bool put_back_kept_copy(const std::string& folder, const std::string& name) {
    const std::string file = folder + name;
    const std::string kept = file + kKeptCopySuffix;
    if (!something_at(kept)) return true;
    if (const std::error_code ec = move_over(kept, file)) {
        memo_log(name + kKeptCopySuffix + " could not be put back as " + name + ": " + ec.message());
        return false;
    }
    memo_log(name + kKeptCopySuffix + " put back as " + name + ": a receive from the register had not ended");
    return true;
}

bool kept_files_found() {
    const std::string& dati = settings().PathDati;
    return something_at(dati + kPrgModeFileName + kKeptCopySuffix) ||
           something_at(dati + kPrgPluFileName + kKeptCopySuffix);
}

void put_back_kept_files() {
    const std::string& dati = settings().PathDati;
    put_back_kept_copy(dati, kPrgModeFileName);
    put_back_kept_copy(dati, kPrgPluFileName);
}

FileAside::FileAside(const std::string& folder, const std::string& name, WholeCheck whole)
    : file_(folder + name), kept_(file_ + kKeptCopySuffix), whole_(std::move(whole)) {
    // A kept copy still there is the user's file from a receive that did not end: it is the
    // one to keep, never to be replaced by the file beside it.
    if (!put_back_kept_copy(folder, name)) {
        error_ = "the kept copy " + file_name_of(kept_) + " could not be put back";
        return;
    }
    if (!something_at(file_)) {
        state_ = State::NoneBefore;
        return;
    }
    if (const std::error_code ec = move_over(file_, kept_)) {
        error_ = ec.message();
        return;
    }
    state_ = State::Kept;
}

FileAside::~FileAside() {
    std::error_code ec;
    switch (state_) {
        case State::Kept:
            if ((ec = move_over(kept_, file_)))
                memo_log(file_name_of(kept_) + " could not be put back as " + file_name_of(file_) + ": " +
                         ec.message());
            break;
        case State::NoneBefore:
            fs::remove(file_, ec);  // what a failed receive left where there was no file
            break;
        case State::NotSetAside:
        case State::Taken:
            break;
    }
}

std::string FileAside::received_problem() const { return whole_ ? whole_(file_) : std::string(); }

void FileAside::take() {
    if (state_ == State::Kept) {
        std::error_code ec;
        fs::remove(kept_, ec);
        // Left there, it would be put back over the new file at the next start.
        if (ec) memo_log(file_name_of(kept_) + " could not be removed: " + ec.message());
    }
    state_ = State::Taken;
}

}  // namespace tavolex
