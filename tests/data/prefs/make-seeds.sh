#!/usr/bin/env bash
# Writes the seed corpus of fuzz/PreferenceStoreFuzz: small stores, sound and damaged, made
# with the sqlite3 shell (pages of 512 bytes keep them small). Run from this folder.
# out-of-memory.db, read-only-version.db and unsupported-format.db are inputs the fuzzer
# found (headers SQLite refuses without calling them corrupt); they are kept as found.
set -euo pipefail
cd "$(dirname "$0")"
table="CREATE TABLE preference (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)"
stamp="PRAGMA application_id = 1212698694; PRAGMA user_version = 1"
rows="INSERT INTO preference VALUES ('Coins', 'int', 1400), ('ViewDistance', 'float', 1138163712),
      ('LevelTOActivate', 'string', 'Level3'), ('Truck0', 'int', 3)"
make() {
    rm -f "$1"
    sqlite3 "$1" "PRAGMA page_size = 512; $2"
}
make ours.db "$table; $stamp; $rows"
make unstamped.db "$table; $rows"
make bad-row.db "$table; $stamp; $rows; INSERT INTO preference VALUES ('Fuel0', 'int', 'x')"
make foreign.db "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);
                 INSERT INTO notes (text) VALUES ('not ours')"
make other-columns.db "CREATE TABLE preference (key TEXT PRIMARY KEY, value)"
make empty-db.db "PRAGMA user_version = 0; VACUUM"
head -c 1024 ours.db > truncated.db
printf 'Coins=1400\n' > text.txt
: > empty-file
# A store whose newest write is only in its write-ahead log: the file, "--wal--", the log.
python3 - <<'PY'
import os, shutil, sqlite3
for name in ("live.db", "live.db-wal", "live.db-shm"):
    if os.path.exists(name): os.remove(name)
db = sqlite3.connect("live.db", isolation_level=None)
db.execute("PRAGMA page_size = 512")
db.execute("PRAGMA journal_mode = WAL")
db.execute("PRAGMA wal_autocheckpoint = 0")
db.execute("CREATE TABLE preference (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)")
db.execute("PRAGMA application_id = 1212698694")
db.execute("PRAGMA user_version = 1")
db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
db.execute("INSERT INTO preference VALUES ('Coins', 'int', 15400)")
with open("with-wal", "wb") as out:
    out.write(open("live.db", "rb").read() + b"--wal--" + open("live.db-wal", "rb").read())
db.close()
for name in ("live.db", "live.db-wal", "live.db-shm"):
    if os.path.exists(name): os.remove(name)
PY
