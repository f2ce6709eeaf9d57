// The page's recent console lines for a support dump, kept in memory only. Secrets are masked as
// each line is kept: tokens, PINs and passwords never reach the dump.

const JWT = /\beyJ[A-Za-z0-9_-]{6,}\.[A-Za-z0-9_-]{6,}\.[A-Za-z0-9_-]{6,}/g;
const SECRET_FIELD = /(["']?(?:access_token|refresh_token|session_token|sessionToken|token|apikey|api_key|authorization|password|pin|pin_hash|pinHash)["']?\s*[:=]\s*)(["']?)(?:Bearer\s+)?[^"',\s}&]+\2/gi;
const BEARER = /\bBearer\s+[A-Za-z0-9._~+/-]+=*/g;

/** The text with anything that looks like a token, PIN or password replaced by "[hidden]". */
export function redactSecrets(text: string): string {
  return text
    .replace(JWT, '[hidden]')
    .replace(BEARER, 'Bearer [hidden]')
    .replace(SECRET_FIELD, (_m, head: string, quote: string) => `${head}${quote}[hidden]${quote}`);
}

function lineOf(args: unknown[]): string {
  return args.map((a) => {
    if (typeof a === 'string') return a;
    if (a instanceof Error) return `${a.name}: ${a.message}`;
    try {
      return JSON.stringify(a);
    } catch {
      return String(a);
    }
  }).join(' ');
}

type Level = 'log' | 'info' | 'warn' | 'error';
const LEVELS: Level[] = ['log', 'info', 'warn', 'error'];
const MAX_LINE = 2_000;

export function createConsoleLog(max = 500) {
  const lines: string[] = [];
  return {
    keep(level: Level, args: unknown[], now = new Date()) {
      lines.push(`${now.toISOString()} ${level.toUpperCase()} ${redactSecrets(lineOf(args)).slice(0, MAX_LINE)}`);
      if (lines.length > max) lines.splice(0, lines.length - max);
    },
    dump: () => lines.join('\n'),
    clear: () => {
      lines.length = 0;
    },
  };
}

const pageLog = createConsoleLog();
let installed = false;

/** Keeps every console line of this page from now on (once per page). */
export function installConsoleCapture(target: Console = console): void {
  if (installed) return;
  installed = true;
  for (const level of LEVELS) {
    const original = target[level].bind(target);
    target[level] = (...args: unknown[]) => {
      try {
        pageLog.keep(level, args);
      } catch {
        // keeping a line never stops the page's own logging
      }
      original(...args);
    };
  }
}

export const consoleDump = (): string => pageLog.dump();
