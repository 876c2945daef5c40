"""A Modbus TCP server written by others (pymodbus), for the link's tests: unit 1 holds
registers 0-99 with register n = 1000 + n, served in Modbus TCP ("tcp") or RTU frames over
TCP ("rtu"). Usage: pymodbus_server.py PORT tcp|rtu. Prints "ready" once it listens."""

import asyncio
import sys

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext,
                                ModbusSlaveContext)
from pymodbus.server.async_io import ModbusTcpServer
from pymodbus.transaction import ModbusRtuFramer, ModbusSocketFramer


async def main(port, framing):
    block = ModbusSequentialDataBlock(0, [1000 + n for n in range(100)])
    store = ModbusSlaveContext(hr=block, zero_mode=True)
    context = ModbusServerContext(slaves={1: store}, single=False)
    framer = ModbusRtuFramer if framing == "rtu" else ModbusSocketFramer
    server = ModbusTcpServer(context, framer=framer, address=("127.0.0.1", port))
    task = asyncio.create_task(server.serve_forever())
    await asyncio.sleep(0.3)
    print("ready", flush=True)
    await task


asyncio.run(main(int(sys.argv[1]), sys.argv[2]))
