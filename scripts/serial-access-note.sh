#!/bin/sh
# The note the Debian package prints after installing: the timing controller
# and the weather station hang on USB serial adapters, and only members of
# the dialout group may open them. Prints nothing for a user who already is.
# Usage: serial-access-note.sh [user]   (default: the user behind sudo)
user=${1:-${SUDO_USER:-${USER:-}}}
[ -n "$user" ] && [ "$user" != root ] || exit 0
id -nG "$user" 2>/dev/null | tr ' ' '\n' | grep -qx dialout && exit 0
echo "Sem permissão para abrir as portas seriais (/dev/ttyUSB*, /dev/ttyACM*):" \
     "adicione o usuário ao grupo dialout (sudo usermod -aG dialout $user)" \
     "e entre novamente no sistema"
