// The WhatsApp share mark: the shipped image, a second copy of it, then a drawn green logo when
// neither loads (an offline install without its pictures still shows something).
import { useState, type CSSProperties } from 'react';

const SOURCES = ['/whatsapp-share.png', '/icons/whatsapp-share.png'];

export function WhatsAppIcon({ className, width = 20, height = 20, style }: { className?: string; width?: number; height?: number; style?: CSSProperties }) {
  const [failed, setFailed] = useState(0);
  if (failed < SOURCES.length) {
    return <img src={SOURCES[failed]} alt="" aria-hidden className={className} width={width} height={height} style={style} onError={() => setFailed((n) => n + 1)} />;
  }
  return (
    <svg viewBox="0 0 32 32" width={width} height={height} className={className} style={style} aria-hidden>
      <circle cx="16" cy="16" r="15" fill="#25D366" />
      <path fill="#fff" d="M16 7.5a8.5 8.5 0 0 0-7.3 12.8L7.5 24.5l4.3-1.1A8.5 8.5 0 1 0 16 7.5Zm4.9 11.9c-.2.6-1.2 1.1-1.7 1.2-.4 0-1 .1-3.2-.8-2.7-1.1-4.4-3.9-4.5-4.1-.1-.2-1.1-1.4-1.1-2.7s.7-1.9.9-2.2c.2-.3.5-.3.7-.3h.5c.2 0 .4 0 .6.5l.8 1.9c.1.2.1.3 0 .5l-.3.5-.4.4c-.1.1-.3.3-.1.6.2.3.7 1.2 1.5 1.9 1 .9 1.9 1.2 2.2 1.3.3.1.4.1.6-.1l.8-1c.2-.3.4-.2.6-.1l1.8.9c.3.1.4.2.5.3.1.2.1.7-.2 1.3Z" />
    </svg>
  );
}
