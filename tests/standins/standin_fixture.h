// A temporary program folder with the stand-in transfer program "VOROVA.EXE" and logo converter
// "RARIZED.EXE" in it, their "Vorova.ini", an empty "Dati/" and a simulated register, for tests
// that transfer files. Creating one also points the Mavrelay binding at the built library, in
// its build for the tests that looks at a started program twenty times a second.
//
// The register starts connected: it answers on every port, holds `default_release` as
// "RELEASE.BIN" and delivers a "TIME.bin" for the TIME report (kind 12).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/standins/standin_files.h"
#include "tests/support/test_support.h"

namespace tavolex::standins {

// A release text of the family that is not the one old release.
inline constexpr char default_release[] = "ZORUZ40/ZAZEZ60O    FW rel.1.00     ";

struct StandinCall {
    std::vector<std::string> fields;  // fields[0] is the program's path
    std::string text() const;         // the fields joined by blanks
};

class StandinProgramFolder {
public:
    // subfolder (may hold blanks, quotes...): the program folder is that folder inside the
    // temporary one.
    explicit StandinProgramFolder(const std::string& subfolder = {});
    ~StandinProgramFolder();
    StandinProgramFolder(const StandinProgramFolder&) = delete;
    StandinProgramFolder& operator=(const StandinProgramFolder&) = delete;

    const std::string& root() const { return root_; }  // ends in '/'
    std::string data_folder() const { return root_ + "Dati/"; }

    // What the next starts of each program do, in order; with an empty queue a start succeeds.
    //   "ok"       check the fields, do the transfer or conversion, end with the success code
    //              (transfer program 0, converter 16777216)
    //   "ok N"     the same, ending with N
    //   "fail N"   check the fields, then end with N without doing anything
    //   "nofile"   check the fields, end with the success code, leave no file
    //   "hang S"   stay alive S seconds (30 when S is left out) doing nothing, then end with 0
    //   "late S"   stay alive S seconds (30 when S is left out), then do what "ok" does: a
    //              program that outlives the one that started it and writes its file later
    // A bad field always ends with its parameter error code first.
    void queue_vorova(const std::string& action);
    void queue_rarized(const std::string& action);

    // The register's release text, delivered as file_name ("RELEASE.BIN" or "RELEA.BIN");
    // replaces both names. clear_release(): the register has none and answers 4098.
    void set_release(const std::string& text, const std::string& file_name = "RELEASE.BIN");
    void clear_release();
    // A file the register delivers for report kind `kind` (3 to 21); a kind without files answers 4098.
    void add_report(int kind, const std::string& file_name, const std::string& bytes);
    void clear_reports(int kind);
    // The register answers only on this COM port; other ports end with 1025. 0: every port.
    void set_register_port(int port);
    // The register's own copy of a file ("PRG_MODE.BIN", "PRG_PLU.BIN", "GRAPHIC.BIN"): what it
    // received last, and what it sends back when asked for that file.
    void put_in_register(const std::string& file_name, const std::string& bytes);
    std::optional<std::string> in_register(const std::string& file_name) const;

    // Every start of either program, in order.
    std::vector<StandinCall> calls() const;
    // How many stand-ins started from this folder are still running.
    int running_standins() const;

private:
    testing::TempFolder temp_{"tavolex-standins"};
    std::string root_;
};

}  // namespace tavolex::standins
