// The support home and the owner's tickets: the list reloaded every 10 s (its unread replies go to
// the frame), a new ticket, and one ticket's conversation.
import { useCallback, useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { fetchSupportTickets, type SupportTicket } from './supportClient';
import { statusLabel, ticketDate } from './supportDates';
import { NewTicketForm } from './NewTicketForm';
import { TicketConversation } from './TicketConversation';
import './texts';

const RELOAD_MS = 10_000;
type Screen = { kind: 'home' } | { kind: 'list' } | { kind: 'new' } | { kind: 'ticket'; id: number };
type Toast = (message: string, type?: 'success' | 'error' | 'info') => void;

export function SupportTicketsPanel({ ownerEmail, storeName, showToast, onUnreadChange, renderSelfHelp }: {
  ownerEmail: string;
  storeName: string;
  showToast: Toast;
  onUnreadChange?: (count: number) => void;
  /** The assistant and tutorials screens, when they are available: given the first tab and a way back. */
  renderSelfHelp?: (tab: 'chat' | 'tutorials', back: () => void, toTicket: () => void) => ReactNode;
}) {
  const { t } = useTranslation();
  const [screen, setScreen] = useState<Screen>({ kind: 'home' });
  const [selfHelp, setSelfHelp] = useState<'chat' | 'tutorials' | null>(null);
  const [tickets, setTickets] = useState<SupportTicket[]>([]);
  const [loaded, setLoaded] = useState(false);

  const load = useCallback(async (silent: boolean) => {
    try {
      const list = await fetchSupportTickets(ownerEmail);
      setTickets(list);
      setLoaded(true);
      onUnreadChange?.(list.reduce((n, x) => n + (Number(x.unread_count) || 0), 0));
    } catch (e) {
      if (!silent) showToast((e as Error).message || t('support.list.failed'), 'error');
    }
  }, [ownerEmail, onUnreadChange, showToast, t]);
  const polling = screen.kind === 'home' || screen.kind === 'list';
  useEffect(() => {
    if (!polling || selfHelp) return;
    const first = setTimeout(() => void load(screen.kind === 'list'), 0);
    const timer = setInterval(() => void load(true), RELOAD_MS);
    return () => {
      clearTimeout(first);
      clearInterval(timer);
    };
  }, [polling, selfHelp, load, screen.kind]);

  if (selfHelp && renderSelfHelp) return <>{renderSelfHelp(selfHelp, () => setSelfHelp(null), () => (setSelfHelp(null), setScreen({ kind: 'new' })))}</>;
  const unread = tickets.reduce((n, x) => n + (Number(x.unread_count) || 0), 0);
  const card = 'w-full rounded-xl border bg-white p-4 text-left shadow-sm hover:bg-indigo-50';

  if (screen.kind === 'new')
    return <NewTicketForm email={ownerEmail} storeName={storeName} showToast={showToast} onSent={() => setScreen({ kind: 'list' })} onBack={() => setScreen({ kind: 'list' })} />;
  if (screen.kind === 'ticket')
    return <TicketConversation ticketId={screen.id} email={ownerEmail} showToast={showToast} onBack={() => setScreen({ kind: 'list' })} />;
  if (screen.kind === 'list')
    return (
      <section aria-label={t('support.list.title')} className="space-y-2">
        <div className="flex flex-wrap items-center gap-2">
          <button type="button" className="rounded border px-2 py-1 text-sm" onClick={() => setScreen({ kind: 'home' })}>{t('support.list.back')}</button>
          <h3 className="flex-1 font-semibold">{t('support.list.title')}</h3>
          <button type="button" className="rounded border px-2 py-1 text-sm" onClick={() => void load(false)}>{t('support.list.refresh')}</button>
          <button type="button" className="rounded bg-indigo-600 px-3 py-1 text-sm font-semibold text-white" onClick={() => setScreen({ kind: 'new' })}>{t('support.list.newTicket')}</button>
        </div>
        {loaded && !tickets.length && <p className="text-sm text-gray-600">{t('support.list.empty')}</p>}
        <ul className="space-y-2">
          {tickets.map((x) => (
            <li key={x.id}>
              <button type="button" className={card} onClick={() => setScreen({ kind: 'ticket', id: x.id })}>
                <span className="block font-semibold">{x.subject}</span>
                <span className="text-xs text-gray-600">
                  {t(`support.category.${x.category}`, { defaultValue: x.category })} · {t(`support.status.${x.status}`, { defaultValue: statusLabel(x.status) })} · {ticketDate(x.updated_at ?? x.created_at)}
                </span>
                {x.unread_count > 0 && <span className="ml-2 rounded-full bg-red-600 px-2 text-xs text-white">{t('support.home.unread', { count: x.unread_count })}</span>}
              </button>
            </li>
          ))}
        </ul>
      </section>
    );
  return (
    <section aria-label={t('support.title')} className="space-y-3">
      <h2 className="text-xl font-semibold">{t('support.title')}</h2>
      {renderSelfHelp && (
        <>
          <button type="button" className={card} onClick={() => setSelfHelp('chat')}>
            <span className="block font-semibold">{t('support.home.assistant')}</span><span className="text-sm text-gray-600">{t('support.home.assistantNote')}</span>
          </button>
          <button type="button" className={card} onClick={() => setSelfHelp('tutorials')}>
            <span className="block font-semibold">{t('support.home.tutorials')}</span><span className="text-sm text-gray-600">{t('support.home.tutorialsNote')}</span>
          </button>
        </>
      )}
      <button type="button" className={card} onClick={() => setScreen({ kind: 'list' })}>
        <span className="block font-semibold">{t('support.home.tickets')}</span><span className="text-sm text-gray-600">{t('support.home.ticketsNote')}</span>
        {unread > 0 && <span className="ml-2 rounded-full bg-red-600 px-2 text-xs text-white">{t('support.home.unread', { count: unread })}</span>}
      </button>
    </section>
  );
}
