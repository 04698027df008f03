// Where the stand-in transfer program and logo converter keep their script and their register,
// relative to the program folder they lie in. Shared by the stand-ins and the test fixture.
#pragma once

namespace tavolex::standins {

inline constexpr char vorova_program[] = "VOROVA.EXE";
inline constexpr char rarized_program[] = "RARIZED.EXE";
inline constexpr char vorova_settings[] = "Vorova.ini";
// Queues of next actions, one per line; each start takes the first line away.
inline constexpr char vorova_control[] = "VOROVA.CTL";
inline constexpr char rarized_control[] = "RARIZED.CTL";
// The simulated register: the files it holds ("PRG_MODE.BIN", "PRG_PLU.BIN", "GRAPHIC.BIN",
// "RELEASE.BIN" / "RELEA.BIN"), reports/<kind>/ with the files it delivers for that report kind,
// "port" with the one COM port it answers on, and calls.txt with every start it saw.
inline constexpr char register_folder[] = "Register/";
inline constexpr char reports_folder[] = "Register/reports/";
inline constexpr char port_file[] = "Register/port";
// One line per start: the fields, separated by tabs.
inline constexpr char calls_file[] = "Register/calls.txt";

}  // namespace tavolex::standins
