#!/usr/bin/env bash
# Writes large, realistic inputs for the INI and registry fuzz targets into a folder:
# a QUARO.INI with every numbered section filled and long values, and a registry of
# thousands of class keys with every value type. Run by fuzz/run.sh into the corpus.
set -euo pipefail
target=$1
folder=$2
mkdir -p "$folder"
case $target in
pe_version)
  # The fixture libraries of fuzz/seeds are real images already.
  ;;
ini_file)
  {
    printf '; QUARO\r\n[QUARO]\r\nVersione=4.20\r\nAggiornamento= "3" \r\n\r\n'
    printf '[Pathnames]\r\nHomedir=C:\\QUARO\r\nDatabaseDirFDR=C:\\QUARO\\TABELLE\r\n'
    printf '[cameracommercio]\r\n'
    for i in $(seq 1 100); do
      printf 'SedecameraCommercio%d=TO\r\nModbollo%d=B%d\r\n' "$i" "$i" "$i"
      printf "EstremiAutorizzazione%d='Aut. n. %d del 01/01/2008'\r\n" "$i" "$i"
    done
    printf '[COMPONENTI]\r\n'
    for i in $(seq 1 100); do
      printf 'Componente%d.Name=comp%d.ocx\r\nComponente%d.Location=C:\\WINDOWS\\SYSTEM32\r\n' \
        "$i" "$i" "$i"
    done
    printf '[Note]\r\nTesto=%s\r\n' "$(head -c 20000 /dev/zero | tr '\0' 'x')"
  } >"$folder/large-quaro.ini"
  ;;
reg_file)
  {
    printf 'REGEDIT4\r\n\r\n'
    for i in $(seq 1 200); do
      printf '[HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\{%08X-0000-0000-0000-000000000000}]\r\n' "$i"
      printf '@="Classe %d"\r\n"Conteggio"=dword:%08x\r\n"Dati"=hex:01,02,03,\\\r\n  04,05\r\n' "$i" "$i"
      printf '"Percorso"=hex(2):43,00,3a,00,5c,00,00,00\r\n\r\n'
    done
  } >"$folder/large-classes.reg"
  ;;
esac
