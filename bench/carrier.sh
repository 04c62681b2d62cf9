# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the bench scripts: a file standing in for the I/O-port device, with COM1's modem
# status register where the program looks for it, and the carrier set in it.
#   carrier_port_file PATH   makes the file, every byte clear (no carrier)
#   set_carrier up|down      sets or clears the carrier in it, in place

# COM1's base address from the kernel's port attribute (hexadecimal text, "0x3F8"), read as the
# program reads it: a base of 0, or text that is no address of 16 bits, leaves the classic 0x3F8.
com1_base() {  # com1_base ATTRIBUTE-FILE
  local attribute=$1 text
  # The program reads at most 32 bytes of the attribute, up to its first line break.
  text=$(head -c 32 -- "$attribute" 2>/dev/null) || text=""
  text=${text%%$'\n'*}
  text=${text#"${text%%[!$' \t']*}"}
  text=${text%%[$' \t\r']*}
  if [ "${#text}" -gt 2 ] && [[ $text == 0[xX]* ]]; then text=${text:2}; fi
  if [[ $text =~ ^0*([0-9a-fA-F]{1,4})$ ]] && (( 16#${BASH_REMATCH[1]} != 0 )); then
    echo $(( 16#${BASH_REMATCH[1]} ))
  else
    echo $(( 0x3F8 ))
  fi
}

carrier_port_file() {
  carrier_port=$1
  # The modem status register lies at the port's base address + 6.
  carrier_offset=$(( $(com1_base /sys/class/tty/ttyS0/port) + 6 ))
  rm -f -- "$carrier_port"
  truncate -s $(( carrier_offset + 1 )) -- "$carrier_port"
}

set_carrier() {
  local status
  case $1 in
    up) status='\x80' ;;  # carrier detect, bit 7
    down) status='\x00' ;;
    *) echo "set_carrier up|down, not '$1'" >&2; return 2 ;;
  esac
  printf '%b' "$status" | dd of="$carrier_port" bs=1 seek="$carrier_offset" conv=notrunc status=none
}
