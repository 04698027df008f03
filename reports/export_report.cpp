#include "reports/export_report.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "image/log.h"
#include "image/settings.h"
#include "link/logo_report.h"
#include "platform/os/files.h"
#include "reports/report_buffers.h"
#include "reports/report_csv.h"
#include "reports/report_layouts.h"

namespace tavolex::reports {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string_view file_name_of(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Reads a received file record by record; bytes beyond its end read as zeros.
class RecordReader {
public:
    RecordReader(std::FILE* f, std::uint64_t length) : f_(f), length_(length) {
        std::setvbuf(f_, nullptr, _IOFBF, 1 << 16);
    }
    std::uint64_t length() const { return length_; }

    // False when the file could not be read (the record is then all zeros).
    bool next(std::span<std::uint8_t> record) {
        std::size_t got = 0;
        if (!failed_ && !at_end_) {
            got = std::fread(record.data(), 1, record.size(), f_);
            if (got < record.size()) {
                if (std::ferror(f_)) failed_ = true;
                else at_end_ = true;
            }
        }
        if (failed_) got = 0;
        std::fill(record.begin() + static_cast<std::ptrdiff_t>(got), record.end(), std::uint8_t{0});
        return !failed_;
    }

private:
    std::FILE* f_;
    std::uint64_t length_;
    bool failed_ = false;
    bool at_end_ = false;
};

// Appends lines to the CSV file; after a failed write the conversion goes on but nothing more is
// written, and failed() tells the caller to take the file back to its former length.
class CsvWriter {
public:
    explicit CsvWriter(std::FILE* f) : f_(f) { std::setvbuf(f_, nullptr, _IOFBF, 1 << 16); }
    std::string& line() { return line_; }
    void put_line() {
        line_ += "\r\n";
        if (!failed() && std::fwrite(line_.data(), 1, line_.size(), f_) != line_.size()) error_ = errno ? errno : EIO;
        line_.clear();
    }
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }  // the errno of the failed write

private:
    std::FILE* f_;
    std::string line_;
    int error_ = 0;
};

// Takes a CSV whose export could not be written whole back to what it held before, so the next
// export does not glue its header onto half a line; one that the export created goes again.
void take_back(const std::string& path, bool created, std::uintmax_t former_length) {
    std::error_code ec;
    if (created) std::filesystem::remove(path, ec);
    else std::filesystem::resize_file(path, former_length, ec);
}

class Conversion {
public:
    Conversion(RecordReader& in, CsvWriter& out) : in_(in), out_(out) {}
    bool read_failed() const { return read_failed_; }
    std::uint64_t file_length() const { return in_.length(); }

    void header(std::span<const Field> fields) {
        append_header(out_.line(), fields);
        out_.put_line();
    }
    bool read(std::span<std::uint8_t> record) {
        if (!in_.next(record)) read_failed_ = true;
        return !read_failed_;
    }
    void line(std::span<const std::uint8_t> record, std::span<const Field> fields,
              bool trailing_separator = false) {
        append_record_line(out_.line(), record, fields, trailing_separator);
        out_.put_line();
    }
    // Header, then count records each read into its own entry and written as a line.
    template <typename Entries>
    void records(Entries& entries, std::size_t count, std::span<const Field> fields,
                 bool trailing_separator = false) {
        header(fields);
        for (std::size_t i = 0; i < count && read(entries[i]); ++i) line(entries[i], fields, trailing_separator);
    }
    // Header, then count records read one by one through the same buffer.
    template <std::size_t N>
    void records_through(Record<N>& buffer, std::uint64_t count, std::span<const Field> fields) {
        header(fields);
        for (std::uint64_t i = 0; i < count && read(buffer); ++i) line(buffer, fields);
    }
    // One record read first, then the header and its line.
    template <std::size_t N>
    void single(Record<N>& buffer, std::span<const Field> fields) {
        if (!read(buffer)) return;
        header(fields);
        line(buffer, fields);
    }
    void journal(std::vector<Record<kEjReportLineSize>>& lines) {
        out_.line() += "LineFromEj";
        out_.put_line();
        const std::uint64_t count = (in_.length() + kEjReportLineSize - 1) / kEjReportLineSize;
        lines.assign(count, {});
        for (auto& entry : lines) {
            if (!read(entry) || entry[0] == 0) break;
            append_journal_text(out_.line(), std::span(entry).first<kEjReportTextSize>());
            out_.put_line();
        }
    }

private:
    RecordReader& in_;
    CsvWriter& out_;
    bool read_failed_ = false;
};

// Records of a stock range: the file's length / 30 rounded half to even gives the last index + 1.
std::uint64_t msk_record_count(std::uint64_t length) {
    const std::uint64_t size = kAskMskRecordSize;
    std::uint64_t q = length / size;
    const std::uint64_t r2 = (length % size) * 2;
    // last index = round(length / size - 1): halves go to the even neighbour of q - 1.
    if (r2 > size || (r2 == size && q % 2 == 0)) ++q;
    return q;
}

void run_branch(std::uint8_t kind, Conversion& c) {
    ReportBuffers& b = report_buffers();
    const std::span<const Field> training_fields = std::span(kFinancialFields).first(kTrainingColumnCount);
    const std::size_t max_plu = static_cast<std::size_t>(std::max(0, settings().MaxPlu));
    switch (kind) {
        case 3: c.single(b.RptCid, kCidFields); break;
        case 4: c.single(b.RptFinancial, kFinancialFields); break;
        case 5: c.records(b.RptRangeDept, kRangeDeptRecordCount, kDeptFields); break;
        case 6: c.single(b.RptDeptGroup, kDeptFields); break;
        case 7:
            if (b.RptAllPlu.size() < max_plu) size_all_plu_buffer(static_cast<int>(max_plu));
            c.records(b.RptAllPlu, max_plu, kPluFields, true);
            break;
        case 8: c.read(b.RptRangePlu); break;  // read, never written
        case 9: c.records(b.RptAllClerk, kClerkRecordCount, kClerkFields); break;
        case 10: c.records(b.RptAllTClerk, kClerkRecordCount, kClerkFields); break;
        case 11:
            c.header(kNtClerkFields);
            if (c.read(b.RptNtClerk)) c.line(b.RptNtClerk, kNtClerkFields);
            break;
        case 12: c.records(b.RptTime, kTimeRecordCount, kTimeFields); break;
        case 13: c.single(b.RptTraining, training_fields); break;
        case 14: c.single(b.RptFinancial2, training_fields); break;
        case 15: c.records(b.RptOpenTbl, kOpenTableRecordCount, kOpenTableFields); break;
        case 16: c.journal(b.RptFullEj); break;
        case 17: c.journal(b.RptOldEj); break;
        case 18: c.journal(b.RptLateEj); break;
        case 19: c.journal(b.RptDailyEj); break;
        case 20: c.records_through(b.RptAsk, max_plu, kAskMskFields); break;
        case 21: c.records_through(b.RptMsk, msk_record_count(c.file_length()), kAskMskFields); break;
        default: break;  // RELEASE and kinds without records: the files are only opened
    }
}

// A file shorter than one record of a kind with a fixed record count holds no report: converted, it
// would give a CSV of zeros that reads like real figures.
// A file that cannot be measured is left to the reading, which finds out what it holds.
bool long_enough(std::uint8_t kind, std::optional<std::uint64_t> length) {
    const std::size_t record = fixed_count_record_size(kind);
    if (!length || *length >= record) return true;
    memo_log("export_ReportEcr. file per report " + std::to_string(kind) + " incompleto: " + std::to_string(*length) +
             " byte, meno di un record (" + std::to_string(record) + "): download fallito");
    return false;
}

// nullopt when the file cannot be measured.
std::optional<std::uint64_t> file_length(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

}  // namespace

std::string report_csv_name(const std::string& received_name) {
    return received_name.substr(0, received_name.size() < 3 ? 0 : received_name.size() - 3) + "csv";
}

std::size_t fixed_count_record_size(int kind) {
    switch (kind) {
        case 3: return kCidRecordSize;
        case 4: return kFinancialRecordSize;
        case 5:
        case 6: return kDeptRecordSize;
        case 7:
        case 8: return kPluRecordSize;
        case 9:
        case 10: return kClerkRecordSize;
        case 11: return kNtClerkRecordSize;
        case 12: return kTimeRecordSize;
        case 13:
        case 14: return kTrainingRecordSize;
        case 15: return kOpenTableRecordSize;
        case 20: return kAskMskRecordSize;
        default: return 0;
    }
}

}  // namespace tavolex::reports

namespace tavolex {

bool received_report_whole(std::uint8_t kind) {
    using namespace reports;
    try {
        const std::optional<std::string> path = report_file_in(settings().PathDati, kind);
        return !path || long_enough(kind, file_length(*path));
    } catch (...) {
        return true;  // the conversion meets the same trouble and deals with it
    }
}

std::optional<ReportExportFailure> export_ReportEcr(std::uint8_t kind) {
    using namespace reports;
    using Cause = ReportExportFailure::Cause;
    try {
        const std::optional<std::string> in_path = report_file_in(settings().PathDati, kind);
        const std::string kind_text = std::to_string(kind);
        if (!in_path) {
            memo_log("export_ReportEcr. file per report " + kind_text + " non trovato");
            return ReportExportFailure{Cause::NotReceived, {}};
        }
        const std::string name(file_name_of(*in_path));
        FilePtr in_file(std::fopen(in_path->c_str(), "rb"));
        if (!in_file) {
            const int err = errno;
            memo_log("export_ReportEcr. file per report " + kind_text + " non leggibile");
            return ReportExportFailure{Cause::NotRead, os::error_text(err)};
        }
        // Measured by name, not by seeking: the reader's buffer must be set before any I/O.
        const std::optional<std::uint64_t> measured = file_length(*in_path);
        if (!long_enough(kind, measured)) return ReportExportFailure{Cause::NotWhole, {}};
        const std::uint64_t length = measured.value_or(0);
        const std::string out_path = settings().PathReport + report_csv_name(name);
        auto not_written = [&](int err) {
            memo_log("export_ReportEcr. report " + kind_text + " non scritto in " + report_csv_name(name));
            return ReportExportFailure{Cause::CsvNotWritten, err ? os::error_text(err) : std::string()};
        };
        std::error_code absent;
        const bool created = !std::filesystem::exists(out_path, absent) && !absent;
        // Held by another program or no report folder: nothing to write to.
        FilePtr out_file(std::fopen(out_path.c_str(), "ab"));
        if (!out_file) return not_written(errno);
        std::error_code csv_size_error;
        const std::uintmax_t former_length = std::filesystem::file_size(out_path, csv_size_error);
        std::optional<ReportExportFailure> failure;
        try {
            RecordReader reader(in_file.get(), length);
            CsvWriter writer(out_file.get());
            Conversion conversion(reader, writer);
            run_branch(kind, conversion);
            in_file.reset();
            if (writer.failed()) {
                failure = not_written(writer.error());
            } else if (std::fclose(out_file.release()) != 0) {
                failure = not_written(errno);
            } else if (conversion.read_failed()) {
                // The lines would stop where the reading did, as if the report ended there.
                memo_log("export_ReportEcr. file per report " + kind_text + " non leggibile");
                failure = ReportExportFailure{Cause::NotRead, {}};
            }
        } catch (...) {
            failure = not_written(0);
        }
        out_file.reset();
        if (failure && (created || !csv_size_error)) take_back(out_path, created, former_length);
        return failure;
    } catch (const std::exception& e) {
        return ReportExportFailure{Cause::CsvNotWritten, e.what()};  // nothing else reaches the caller
    } catch (...) {
        return ReportExportFailure{Cause::CsvNotWritten, {}};
    }
}

}  // namespace tavolex
