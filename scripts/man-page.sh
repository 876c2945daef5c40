#!/usr/bin/env bash
# Writes the manual page of tessaline-cli or tessaline-sim from the program's own --help
# texts, so that the page lists every subcommand and option the program has and never
# falls behind it.
#   scripts/man-page.sh PATH/TO/tessaline-cli OUTPUT.1 [PATH/TO/tessaline-sim OUTPUT.1]
set -euo pipefail
cli=$1 out=$2
version=$("$cli" --version | head -n 1 | cut -d' ' -f2)

# Text as roff: backslashes kept, a line starting with . or ' not taken for a request.
roff() { sed -e 's/\\/\\e/g' -e "s/^\([.']\)/\\\\\&\1/"; }
# The usage in a block with its line breaks kept.
verbatim() { printf '.nf\n'; roff; printf '.fi\n'; }

usage=$("$cli" --help | tail -n +2)  # without the line "usage:"
commands=$(printf '%s\n' "$usage" | sed -n 's/^  tessaline-cli \([a-z][a-z-]*\).*/\1/p' | uniq)

{
  printf '.TH TESSALINE-CLI 1 "" "tessaline-cli %s" "User Commands"\n' "$version"
  printf '.SH NAME\ntessaline-cli \\- configure T052/T054 flow-rate indicators over Modbus\n'
  printf '.SH SYNOPSIS\n'
  printf '%s\n' "$usage" | verbatim
  cat <<'TEXT'
.SH DESCRIPTION
.B tessaline-cli
runs the operations of the Tessaline window from the command line, for scripts, batch
commissioning and diagnosis: single register reads and writes with every link option and
the trace, whole-configuration reads and writes to files, comparison, reports, backups,
the data-log readout, runtime values, device commands and a search for devices. It uses the
same code as the window; pop-ups are off and their texts go to standard error.
.SH COMMANDS
TEXT
  for command in $commands; do
    printf '.SS %s\n' "$command"
    "$cli" "$command" --help | verbatim
  done
  cat <<'TEXT'
.SH FILES
A portable copy (a folder the user may write to) keeps its settings file
.IR tessaline-cli.ini ,
the default configuration files, the folder
.I backups
and the change journal
.I changes.csv
beside the program. An installed copy keeps them in
.I $XDG_CONFIG_HOME/tessaline
(normally
.IR ~/.config/tessaline )
and the logs of failed parameters in
.I $XDG_DATA_HOME/tessaline/logs
(normally
.IR ~/.local/share/tessaline/logs )
unless the settings file's [Logs] Folder or \-\-log\-folder names another folder.
.B tessaline-cli \-\-version
tells which.
.SH SEE ALSO
.BR tessaline (1),
.BR tessaline-sim (1);
the user guide
.IR /usr/share/doc/tessaline/guide.md .
TEXT
} >"$out"

[ $# -ge 4 ] || exit 0
sim=$3 out=$4
{
  printf '.TH TESSALINE-SIM 1 "" "tessaline-sim %s" "User Commands"\n' "$version"
  printf '.SH NAME\ntessaline-sim \\- a simulated T052/T054 device for trials and tests\n'
  printf '.SH USAGE\n'
  "$sim" --help 2>&1 | verbatim
  cat <<'TEXT'
.SH SEE ALSO
.BR tessaline-cli (1),
.BR tessaline (1)
TEXT
} >"$out"
