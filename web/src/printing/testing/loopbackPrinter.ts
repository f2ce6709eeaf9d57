// A stand-in network label printer for tests: a real listener on a free loopback port that keeps
// every connection's bytes and answers the ZPL status query (~HS) as ready or out of paper.
import { createServer, Socket, type AddressInfo } from 'node:net';

export const ZPL_READY = '\x02030,0,0,1245,000,0,0,0,000,0,0,0\x03\r\n\x02001,0,0,0,1,2,6,0,00000000,1,000\x03\r\n';
export const ZPL_PAPER_OUT = '\x02030,1,0,1245,000,0,0,0,000,0,0,0\x03\r\n\x02001,0,0,0,1,2,6,0,00000000,1,000\x03\r\n';

export interface LoopbackPrinter {
  port: number;
  /** One entry per connection, in the order they were opened. */
  jobs: Buffer[];
  answer: string;
  /** Resolves once this many connections have closed. */
  closed(count: number): Promise<void>;
  close(): Promise<void>;
}

export async function startLoopbackPrinter(answer = ZPL_READY): Promise<LoopbackPrinter> {
  const received: Buffer[][] = [];
  const sockets = new Set<Socket>();
  let closedCount = 0;
  const waiters: (() => void)[] = [];
  const printer = { answer } as LoopbackPrinter;
  Object.defineProperty(printer, 'jobs', { get: () => received.map((parts) => Buffer.concat(parts)) });
  printer.closed = (count) => new Promise<void>((resolve) => {
    const check = () => (closedCount >= count ? resolve() : waiters.push(check));
    check();
  });
  const server = createServer((socket) => {
    sockets.add(socket);
    const parts: Buffer[] = [];
    received.push(parts);
    socket.on('data', (chunk) => {
      parts.push(chunk);
      if (Buffer.concat(parts).toString('latin1') === '~HS') socket.write(printer.answer);
    });
    socket.on('close', () => {
      sockets.delete(socket);
      closedCount++;
      for (const w of waiters.splice(0)) w();
    });
    socket.on('error', () => undefined);
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  printer.port = (server.address() as AddressInfo).port;
  printer.close = () => new Promise<void>((resolve) => {
    for (const s of sockets) s.destroy();
    server.close(() => resolve());
  });
  return printer;
}

/**
 * The shell's raw TCP commands as the page calls them, over a real socket: connect, write, read
 * once within the wait, close. The native command refuses hosts outside the local network; this
 * stand-in only ever talks to loopback.
 */
export function loopbackTcpCommands(): (cmd: string, args?: Record<string, unknown>) => Promise<unknown> {
  return (cmd, args = {}) => new Promise((resolve, reject) => {
    const host = String(args.host);
    const port = Number(args.port);
    if (host !== '127.0.0.1' && host !== '::1') return reject(`NETWORK_UNREACHABLE: ${host}:${port} (not on the local network; only loopback, private and link-local addresses are printed to)`);
    if (port < 1024) return reject(`NETWORK_UNREACHABLE: ${host}:${port} (port below 1024 is another service, not a printer port)`);
    const socket = new Socket();
    socket.once('error', (e) => reject(`NETWORK_UNREACHABLE: ${host}:${port} (${e.message})`));
    socket.connect(port, host, () => {
      if (cmd === 'kestrova_tcp_probe') {
        socket.end();
        return resolve(true);
      }
      const data = Buffer.from(args.data as number[]);
      const wait = Number(args.readTimeoutMs) || 0;
      socket.write(data, () => {
        if (!wait) {
          socket.end();
          return resolve([]);
        }
        const timer = setTimeout(() => { socket.end(); resolve([]); }, wait);
        socket.once('data', (reply) => { clearTimeout(timer); socket.end(); resolve([...reply]); });
      });
    });
  });
}
