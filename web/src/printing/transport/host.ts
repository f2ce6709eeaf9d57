// A network printer's address as typed: a name or IPv4 with an optional ":port", a bare IPv6
// address, or "[v6]:port". An IPv6 address is never split at its first colon.
export interface PrinterHost {
  host: string;
  port: number;
}

const validPort = (text: string) => (/^\d{1,5}$/.test(text) && Number(text) >= 1 && Number(text) <= 65535 ? Number(text) : null);

/** Null when the text is empty or its port is not a port. */
export function parsePrinterHost(input: unknown, defaultPort = 9100): PrinterHost | null {
  const text = typeof input === 'string' ? input.trim() : '';
  if (!text) return null;
  const bracketed = /^\[([^\]]+)\](?::(.*))?$/.exec(text);
  if (bracketed) {
    const port = bracketed[2] === undefined ? defaultPort : validPort(bracketed[2]);
    return port === null || !bracketed[1].includes(':') ? null : { host: bracketed[1], port };
  }
  if (text.includes('[') || text.includes(']')) return null;
  const colons = text.split(':').length - 1;
  if (colons === 0) return { host: text, port: defaultPort };
  if (colons > 1) return { host: text, port: defaultPort };
  const [host, portText] = text.split(':');
  const port = validPort(portText);
  return host && port !== null ? { host, port } : null;
}

/** The address back as typed into a field: IPv6 in brackets when a port goes with it. */
export function formatPrinterHost({ host, port }: PrinterHost, defaultPort = 9100): string {
  if (port === defaultPort) return host;
  return host.includes(':') ? `[${host}]:${port}` : `${host}:${port}`;
}
