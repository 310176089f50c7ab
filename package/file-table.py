#!/usr/bin/python3
# Fills in what wixl leaves out of a package's File table: the Version and Language columns of every file with a
# version resource, as Windows Installer reads them (the fixed file version as a.b.c.d, the languages of the
# translation table as decimal ids), and an MsiFileHash row with the MD5 of every file without one. Without a
# version Windows Installer treats a program as an unversioned file: it never replaces a versioned file already on
# disk with it, and a repair does not restore a changed one.
#   file-table.py PACKAGE.msi MANIFEST.tsv     (manifest: one "FileId<TAB>source path" line per file)
# Debian's python3 (python3-pefile) reads the version resources; msitools' msiinfo and msibuild edit the package.
import hashlib
import os
import struct
import subprocess
import sys
import tempfile

import pefile


def version_and_languages(path):
    """The file version and languages of a PE file's version resource; None for any other file."""
    try:
        pe = pefile.PE(path, fast_load=True)
    except pefile.PEFormatError:
        return None
    try:
        pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
        fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
        if not fixed:
            return None
        ms, ls = fixed[0].FileVersionMS, fixed[0].FileVersionLS
        version = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
        languages = []
        for info in getattr(pe, "FileInfo", None) or []:
            for block in info:
                for var in getattr(block, "Var", None) or []:
                    for key, value in var.entry.items():
                        if key in (b"Translation", "Translation"):
                            # "0x0409 0x04e4" per pair: the language first, then the code page.
                            words = value.split()
                            for language in words[0::2]:
                                text = str(int(language, 16))
                                if text not in languages:
                                    languages.append(text)
        # A resource without a translation table is language-neutral to Windows Installer.
        return version, ",".join(languages) or "0"
    finally:
        pe.close()


def hash_parts(path):
    """MsiGetFileHash's four parts: the MD5 digest as four little-endian 32-bit numbers, stored signed."""
    with open(path, "rb") as f:
        digest = hashlib.md5(f.read()).digest()
    return struct.unpack("<4i", digest)


def export_table(package, table):
    text = subprocess.run(["msiinfo", "export", package, table], check=True, capture_output=True).stdout
    return text.decode("utf-8").replace("\r\n", "\n").split("\n")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: file-table.py PACKAGE.msi MANIFEST.tsv")
    package, manifest = sys.argv[1], sys.argv[2]
    sources = {}
    with open(manifest, encoding="utf-8") as f:
        for line in f:
            file_id, path = line.rstrip("\n").split("\t", 1)
            sources[file_id] = path

    with tempfile.TemporaryDirectory() as folder:
        lines = export_table(package, "File")
        header, types, key = lines[0], lines[1], lines[2]
        columns = header.split("\t")
        at = {name: columns.index(name) for name in ("File", "Version", "Language")}
        rows, hashes = [], []
        for line in lines[3:]:
            if not line:
                continue
            row = line.split("\t")
            file_id = row[at["File"]]
            if file_id not in sources:
                sys.exit(f"package: File row {file_id} has no source in {manifest}")
            found = version_and_languages(sources[file_id])
            if found:
                row[at["Version"]], row[at["Language"]] = found
            else:
                row[at["Version"]], row[at["Language"]] = "", ""
                hashes.append("\t".join([file_id, "0"] + [str(part) for part in hash_parts(sources[file_id])]))
            rows.append("\t".join(row))
        if len(rows) != len(sources):
            sys.exit(f"package: {len(sources)} files laid out, {len(rows)} in the File table")

        with open(os.path.join(folder, "File.idt"), "w", encoding="utf-8", newline="") as f:
            f.write("\r\n".join([header, types, key] + rows) + "\r\n")
        with open(os.path.join(folder, "MsiFileHash.idt"), "w", encoding="utf-8", newline="") as f:
            f.write("\r\n".join(["File_\tOptions\tHashPart1\tHashPart2\tHashPart3\tHashPart4",
                                 "s72\ti2\ti4\ti4\ti4\ti4", "MsiFileHash\tFile_"] + hashes) + "\r\n")
        subprocess.run(["msibuild", package, "-i", os.path.join(folder, "File.idt"),
                        "-i", os.path.join(folder, "MsiFileHash.idt")], check=True)
    print(f"package: {len(rows) - len(hashes)} versioned files, {len(hashes)} hashed", file=sys.stderr)


if __name__ == "__main__":
    main()
