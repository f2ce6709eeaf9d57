// The current view kept in the URL hash and in the browser history, so that Back (or Android's
// back key) leaves a dialog, the drawer or a view. The browser's history is injected, so the rules
// are tested without a window.
import { hashOfView, isViewId, DEFAULT_VIEW, type ViewId } from '../../core/views/viewIds';

export interface HistoryEntryState {
  view: ViewId;
  modal?: string;
  drawer?: boolean;
}

/** The part of `window.history` this needs. */
export interface HistoryPort {
  readonly length: number;
  readonly state: unknown;
  pushState(state: HistoryEntryState, unused: string, url: string): void;
  replaceState(state: HistoryEntryState, unused: string, url: string): void;
  back(): void;
}

export class ViewHistory {
  /** Set by a step back; the next view change follows that step and pushes nothing. */
  private fromHistory = false;

  constructor(
    private readonly history: HistoryPort,
    private readonly isPhone: () => boolean,
  ) {}

  /** Replaces the entry the page opened on. */
  start(view: ViewId): void {
    this.history.replaceState({ view }, '', hashOfView(view));
  }

  /** Records a change of view from `current` to `next`. */
  changeView(current: ViewId, next: ViewId): void {
    if (this.fromHistory) {
      this.fromHistory = false;
      return;
    }
    // On a phone every choice is a step Back can undo; on the desktop only a real change.
    if (this.isPhone() || next !== current) this.history.pushState({ view: next }, '', hashOfView(next));
  }

  pushModal(current: ViewId, modal: string): void {
    if (this.fromHistory) return;
    this.history.pushState({ view: current, modal }, '', `${hashOfView(current)}/${modal}`);
  }

  pushDrawer(current: ViewId): void {
    if (!this.isPhone() || this.fromHistory) return;
    this.history.pushState({ view: current, drawer: true }, '', `${hashOfView(current)}/drawer`);
  }

  /** A step back happened; answers the view to show. */
  popped(state: unknown): ViewId {
    this.fromHistory = true;
    const view = (state as Partial<HistoryEntryState> | null)?.view;
    return isViewId(view) ? view : DEFAULT_VIEW;
  }

  /** True when the current entry belongs to an open document viewer. */
  currentIsModal(): boolean {
    return Boolean((this.history.state as Partial<HistoryEntryState> | null)?.modal);
  }

  /** The header's back button: one step when there is one, else the dashboard. */
  canGoBack(): boolean {
    return this.history.length > 1;
  }

  back(): void {
    this.history.back();
  }
}
