#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/: real files of the
tool and well-formed frames, each behind the choice bytes its target reads first."""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
GOLDEN = HERE.parent / "tests" / "files" / "golden"

SETTINGS = (b"[Popups]\r\nShow=1\r\n\r\n[Ports]\r\nCOM99=/dev/pts/4\r\n\r\n"
            b"[Modbus]\r\nPort=COM99\r\nProtocol=RTU\r\nSpeed=19200\r\nDatabits=8 bits\r\n"
            b"Parity=Even\r\nStopbits=1 bit\r\nRetries=3\r\nTimeOut=500\r\nRTUTimeOut=20\r\n"
            b"\r\n[Factory]\r\nPassword=8739\r\n")


def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return bytes([crc & 0xFF, crc >> 8])


def rtu(adu):
    return bytes(adu) + crc16(adu)


def ascii_frame(adu):
    lrc = (-sum(adu)) & 0xFF
    return b":" + (bytes(adu) + bytes([lrc])).hex().upper().encode() + b"\r\n"


def chunk(data):
    return bytes([len(data)]) + data


def chunk_text(text):
    return chunk(text.encode())


def read_reply(byte_count, framing):
    data = bytes(range(1, 2 * ((byte_count + 1) // 2) + 1))
    adu = [1, 3, len(data)] + list(data)
    return framing(adu)


def write_reply(byte_count, framing):
    registers = (byte_count + 1) // 2
    return framing([1, 0x10, 0x01, 0x02, 0, registers])


def read_request(start, count, framing):
    return framing([1, 3, start >> 8, start & 0xFF, count >> 8, count & 0xFF])


def write_request(start, values, framing):
    data = b"".join(v.to_bytes(2, "big") for v in values)
    return framing([1, 0x10, start >> 8, start & 0xFF, 0, len(values), len(data)] + list(data))


def seeds():
    cvc = (GOLDEN / "T054-P_configuration.cvc").read_bytes()
    dft = (GOLDEN / "T054-A_000000_dft.ini").read_bytes()
    yield "ini_file_fuzz", "settings", chunk_text("Modbus") + chunk_text("Port") + chunk_text(
        "COM12") + SETTINGS
    yield "ini_file_fuzz", "configuration", chunk_text("TOTAL") + chunk_text(
        "UNIT") + chunk_text("3") + cvc
    yield "ini_file_fuzz", "byte-order-mark", chunk_text("A") + chunk_text("x") + chunk_text(
        "1") + b"\xEF\xBB\xBF[A]\r\nx=0\r\n"
    yield "configuration_file_fuzz", "T054-P-cvc", bytes([6]) + cvc
    yield "configuration_file_fuzz", "T054-A-default", bytes([0x10 | 4]) + dft
    yield "link_settings_fuzz", "settings", SETTINGS
    record = b"2024-01-31 14:25:03;   123.45;  6789.0\x00"
    yield "log_text_fuzz", "record", bytes([len(record) // 2]) + chunk(
        b"INTERVAL        ") + record
    for name, framing, protocol in (("rtu", rtu, 1), ("ascii", ascii_frame, 0)):
        for byte_count in (2, 3, 6):
            yield "link_reply_fuzz", f"read-{byte_count}-{name}", bytes(
                [protocol, byte_count - 1]) + chunk(read_reply(byte_count, framing))
            yield "link_reply_fuzz", f"write-{byte_count}-{name}", bytes(
                [protocol | 2, byte_count - 1]) + chunk(write_reply(byte_count, framing))
        yield "link_reply_fuzz", f"retry-{name}", bytes([protocol | 0x10, 1]) + chunk(
            b"") + chunk(read_reply(2, framing))
        reply = read_reply(6, framing)
        yield "link_reply_fuzz", f"read-6-ending-when-complete-{name}", bytes(
            [protocol | 8, 5]) + chunk(reply[:4]) + chunk(reply[4:])
        yield "link_reply_fuzz", f"exception-{name}", bytes([protocol, 1]) + chunk(
            framing([1, 0x83, 2]))
        choice = 0 if framing is rtu else 8
        yield "device_request_fuzz", f"identify-{name}", bytes([choice]) + b"".join(
            chunk(read_request(reg, count, framing))
            for reg, count in ((160, 1), (165, 2), (173, 1), (162, 2), (2, 2)))
        yield "device_request_fuzz", f"write-then-read-{name}", bytes([choice]) + chunk(
            write_request(13, [3], framing)) + chunk(read_request(1024, 2, framing)) + chunk(
                read_request(8192, 1, framing)) + chunk(read_request(8208, 8, framing))


def main():
    for target, name, data in seeds():
        folder = HERE / "corpus" / target
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
