// UPI payment links. Every parameter is percent-encoded, the payee id too: an id or a name holding
// "&", "=" or a space would otherwise cut the link or change the payee.
export interface UpiParams {
  pa: string;
  pn?: string;
  am?: string;
  cu?: string;
  tn?: string;
}

export function buildUpiUri(params: UpiParams): string {
  const parts: string[] = [];
  for (const key of ['pa', 'pn', 'am', 'cu', 'tn'] as const) {
    const v = params[key];
    if (v !== undefined && v !== '') parts.push(`${key}=${encodeURIComponent(v)}`);
  }
  return `upi://pay?${parts.join('&')}`;
}
