#pragma once

// The subcommands of zel-contenttool, callable from a test as from the command line. Messages go to
// stderr; the answer is the exit code (0 success, 1 findings or failure, 2 bad arguments).
//
//   picture --svg <in.svg> --out <out.jpg|.png|.bmp> [--width <px>]
//   build --manifest <manifest.tsv> --menu <menu.tsv> --dictionary <dictionary.tsv> --inputs <folder>
//         --out <zel_booksd.ABS> [--skip-type <type>]...
//   check --db <zel_booksd.ABS> [--library <Zel_Parts.ABS>]

#include <QStringList>

int RunContentTool(const QStringList& arguments);
