"""Opens a KeePass database with pykeepass, a reader independent of ours, and
prints what it found as JSON: the header's fields and every entry's.

Usage: read_kdbx.py FILE < PASSWORD   (the whole of standard input)
       read_kdbx.py FILE --no-password
Exit status 3: the password is wrong (or the file damaged).
"""
import json
import sys

from pykeepass import PyKeePass
from pykeepass.exceptions import CredentialsError, HeaderChecksumError, PayloadChecksumError


def text(value):
    return "" if value is None else value


def seconds(when):
    return None if when is None else int(when.timestamp())


def main():
    path = sys.argv[1]
    password = None if "--no-password" in sys.argv else sys.stdin.buffer.read().decode("utf-8")
    try:
        kp = PyKeePass(path, password=password)
    except (CredentialsError, HeaderChecksumError, PayloadChecksumError) as error:
        print(type(error).__name__, file=sys.stderr)
        return 3
    header = kp.kdbx.header.value
    dynamic = header.dynamic_header
    kdf = dynamic.kdf_parameters.data.dict
    inner = kp.kdbx.body.payload.inner_header
    result = {
        "version": [header.major_version, header.minor_version],
        "cipher": dynamic.cipher_id.data,
        "compressed": bool(dynamic.compression_flags.data.compression),
        "master_seed": dynamic.master_seed.data.hex(),
        "iv": dynamic.encryption_iv.data.hex(),
        "kdf": {key: (item.value.hex() if isinstance(item.value, bytes) else item.value)
                for key, item in kdf.items()},
        "inner_stream": inner.protected_stream_id.data,
        "inner_key": inner.protected_stream_key.data.hex(),
        "root_group": kp.root_group.name,
        "root_group_entries": len(kp.root_group.entries),
        "entries": [{
            "title": text(entry.title),
            "username": text(entry.username),
            "password": text(entry.password),
            "url": text(entry.url),
            "notes": text(entry.notes),
            "uuid": str(entry.uuid),
            "created": seconds(entry.ctime),
            "modified": seconds(entry.mtime),
            "accessed": seconds(entry.atime),
            "expires": bool(entry.expires),
        } for entry in kp.entries],
    }
    json.dump(result, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
