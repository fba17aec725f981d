#pragma once

namespace PrinterDialog {
// Makes the print dialog and the system's printers the program's printer
// (Printer::instance()); called once at start-up.
void registerSystemPrinter();
} // namespace PrinterDialog
